#pragma once
// Loads and shows the reward video of one ad unit through the manager's SDK.
//
// rewardVideoAdLoadSuccess is written by the SDK's callbacks on the SDK's
// thread and read on the main thread, hence atomic.

#include <atomic>
#include <functional>
#include <string>

class AdMgr;

class RewardAd {
  public:
    explicit RewardAd(AdMgr& mgr) : mgr_(mgr) {}
    RewardAd(const RewardAd&) = delete;
    RewardAd& operator=(const RewardAd&) = delete;

    // The normal reward-video ad unit (AdMgr::REWARD_VIDEO_NORMAL_CODE).
    void LoadNormalRewardAdV();
    // Asks the SDK to load a video for `unitID`; `getExpress` is not used.
    void LoadRewardAd(const std::string& unitID, bool getExpress);
    // When a video is loaded and the SDK has it ready: runs `playCall` (the
    // video counts from here, watched to the end or not) and shows it.
    // Otherwise tips "广告还没准备好" and leaves everything as it was.
    void ShowRewardAd(const std::function<void()>& playCall);

    AdMgr& mgr() const { return mgr_; }

    // A loaded video is cached and not yet shown.
    std::atomic<bool> rewardVideoAdLoadSuccess{false};

  private:
    AdMgr& mgr_;
};
