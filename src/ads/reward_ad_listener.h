#pragma once
// The SDK's load callbacks for one RewardAd. Runs on the SDK's thread.

#include "platform/reward_video_sdk.h"

class RewardAd;

class RewardAdListener : public vl::RewardVideoLoadListener {
  public:
    explicit RewardAdListener(RewardAd* example) : example(example) {}

    // A failed load tries again 5 s (game time) later.
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(const vl::RewardVideoAd& ad) override;
    void OnRewardVideoAdCached() override;

    RewardAd* example;
};
