#pragma once
// The SDK's callbacks while a RewardAd's video is on screen. Runs on the
// SDK's thread: whatever touches the game goes through AdMgr, which queues
// it for the main thread.

#include "platform/reward_video_sdk.h"

class RewardAd;

class MyRewardAdInteractListener : public vl::RewardVideoInteractListener {
  public:
    explicit MyRewardAdInteractListener(RewardAd* example) : example(example) {}

    void OnViewRenderFail(int code, const std::string& message) override;
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    // The next video loads 1 s (game time) after the close.
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError(int errCode, const std::string& errMsg) override;
    // Both forms grant the reward; the manager runs it once.
    void OnRewardVerify(bool rewardVerify) override;
    void OnRewardVerify(bool rewardVerify, const vl::RewardVideoReward& info) override;
    void OnSkippedVideo() override;
    void OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) override;
    // Tips "无广告可放" and loads again.
    void OnAdShowFailed(int errcode, const std::string& errorMsg) override;

    RewardAd* example;
};
