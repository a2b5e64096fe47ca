/*
 * Reacts to the outcome of a load: an error asks the manager for a reload, while only the cached
 * callback, not the earlier load callback, sets the flag that lets ShowRewardAd go on.
 */
#include "ads/reward_ad_listener.h"

#include "ads/ad_mgr.h"
#include "ads/reward_ad.h"
#include "platform/log.h"

void RewardAdListener::OnError(int code, const std::string& message) {
    vl::Log::Error("RewardAdListener.OnError: load failed, code " + std::to_string(code) + ": " +
                   message);
    example->mgr().Reload();
}

void RewardAdListener::OnRewardVideoAdLoad(const vl::RewardVideoAd& ad) {
    vl::Log::Info("RewardAdListener.OnRewardVideoAdLoad: " + ad.codeId + " from " + ad.network);
}

void RewardAdListener::OnRewardVideoAdCached() {
    example->rewardVideoAdLoadSuccess = true;
    vl::Log::Info("RewardAdListener.OnRewardVideoAdCached: a video is ready");
}
