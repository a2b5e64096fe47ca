/*
 * Starts loads for an ad unit and shows the loaded video, using the SDK object held by the
 * manager. A load reports to a RewardAdListener, which sets the load flag; showing consumes that
 * flag and hands later events to a MyRewardAdInteractListener. Both listeners keep a raw pointer
 * to this RewardAd, so it must outlive them.
 */
#include "ads/reward_ad.h"

#include <memory>

#include "ads/ad_mgr.h"
#include "ads/my_reward_ad_interact_listener.h"
#include "ads/reward_ad_listener.h"
#include "battleview/tip_word_sc.h"
#include "platform/log.h"
#include "shell/game_sound.h"

void RewardAd::LoadNormalRewardAdV() {
    LoadRewardAd(mgr_.REWARD_VIDEO_NORMAL_CODE(), false);
}

void RewardAd::LoadRewardAd(const std::string& unitID, bool /*getExpress*/) {
    vl::RewardVideoSdk* sdk = mgr_.sdk();
    if (!sdk) {
        vl::Log::Error("RewardAd: the ad SDK is not set up; cannot load " + unitID);
        return;
    }
    vl::RewardVideoSlot slot = vl::RewardVideoSlot::Builder().SetCodeId(unitID).Build();
    sdk->LoadRewardVideo(slot, std::make_shared<RewardAdListener>(this));
}

void RewardAd::ShowRewardAd(const std::function<void()>& playCall) {
    vl::RewardVideoSdk* sdk = mgr_.sdk();
    // The null test must stand before IsRewardVideoReady, which is called through the pointer.
    if (!rewardVideoAdLoadSuccess || !sdk || !sdk->IsRewardVideoReady()) {
        TipWordSc::Show("广告还没准备好");
        GameSound::Play(Sfx::Refused);
        vl::Log::Info("RewardAd: 请先加载广告或等广告加载完成");
        return;
    }
    if (playCall) playCall();
    sdk->ShowRewardVideo(std::make_shared<MyRewardAdInteractListener>(this));
    rewardVideoAdLoadSuccess = false;
}
