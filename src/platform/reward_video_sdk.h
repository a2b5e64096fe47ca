#pragma once
// The rewarded-video ad SDK as the game sees it: set up once, load one video
// for an ad unit, ask whether it is ready, show it.
//
// Threads: Setup, LoadRewardVideo and ShowRewardVideo are called on the main
// thread. Every listener callback may arrive on a thread of the SDK's own, so
// a listener must not touch the scene directly; it hands its work to the
// engine's main-thread dispatcher. IsRewardVideoReady may be called on any
// thread. The SDK keeps a listener alive until its last callback has run.

#include <memory>
#include <string>

namespace vl {

// What the SDK is set up with besides the application's id and name.
struct RewardVideoUserConfig {
    bool logEnabled = false;
};

// An ad unit to load a video for, made through its builder.
class RewardVideoSlot {
  public:
    class Builder {
      public:
        Builder& SetCodeId(std::string codeId) {
            codeId_ = std::move(codeId);
            return *this;
        }
        RewardVideoSlot Build() const { return RewardVideoSlot(codeId_); }

      private:
        std::string codeId_;
    };
    const std::string& codeId() const { return codeId_; }

  private:
    explicit RewardVideoSlot(std::string codeId) : codeId_(std::move(codeId)) {}
    std::string codeId_;
};

// The video that was loaded, as the network describes it.
struct RewardVideoAd {
    std::string codeId;
    std::string network;  // which network of the mediation filled it
    std::string ecpm;     // the price it was bought at, as the network reports it
};

// The reward the network grants for watching a video to the end.
struct RewardVideoReward {
    std::string name;
    int amount = 0;
    std::string transId;
};

class RewardVideoLoadListener {
  public:
    virtual ~RewardVideoLoadListener() = default;
    // Loading failed (no fill, bad ad unit, SDK not set up).
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(const RewardVideoAd& ad) = 0;
    // The video's media is on the device: it can be shown now.
    virtual void OnRewardVideoAdCached() = 0;
};

class RewardVideoInteractListener {
  public:
    virtual ~RewardVideoInteractListener() = default;
    virtual void OnViewRenderFail(int code, const std::string& message) = 0;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError(int errCode, const std::string& errMsg) = 0;
    // The reward is reported through both forms; a listener must grant it once.
    virtual void OnRewardVerify(bool rewardVerify) = 0;
    virtual void OnRewardVerify(bool rewardVerify, const RewardVideoReward& info) = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) = 0;
    virtual void OnAdShowFailed(int errcode, const std::string& errorMsg) = 0;
};

class RewardVideoSdk {
  public:
    virtual ~RewardVideoSdk() = default;

    virtual void Setup(const std::string& appId, const std::string& appName,
                       const RewardVideoUserConfig& config) = 0;
    virtual void LoadRewardVideo(const RewardVideoSlot& slot,
                                 std::shared_ptr<RewardVideoLoadListener> listener) = 0;
    virtual bool IsRewardVideoReady() const = 0;
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoInteractListener> listener) = 0;
    // The video being shown (or last shown), for the logs. Any thread.
    virtual RewardVideoAd ShowingAd() const = 0;
};

}  // namespace vl
