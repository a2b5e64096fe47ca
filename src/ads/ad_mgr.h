#pragma once
// The game's one entry point to rewarded videos: sets the ad SDK up at
// start-up, keeps one video loaded, plays it on request within the daily
// limit and the cooldown, and runs the caller's reward action when the
// network grants the reward.
//
//     AdMgr::Ins().PlayVdAd([] { ... the reward ... });
//
// Threads: the SDK reports on a thread of its own. Everything here that
// touches the game (the reward action, the reloads, the tips) is queued onto
// the main thread through the engine's dispatcher, obtained at Init; the
// work queued for a manager that has since been disposed is dropped.
//
// Refusals: the day's limit ("今日广告次数达上限"), the cooldown after a video
// ("广告还没准备好!") and no video loaded yet ("广告还没准备好", from RewardAd)
// each show a floating tip and change nothing else.

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_settings.h"
#include "ads/reward_ad.h"
#include "platform/reward_video_sdk.h"
#include "shell/q_singleton.h"

namespace vl {
class Engine;
class MainThreadDispatcher;
}

class AdMgr : public QSingleton<AdMgr> {
  public:
    static constexpr const char* APP_NAME = "Vorlune";
    static constexpr int MAX_AD_TIMES = 15;
    // The cooldown is a whole number of seconds in [AD_GAP_TIME_MIN, AD_GAP_TIME_MAX).
    static constexpr int AD_GAP_TIME_MIN = 40;
    static constexpr int AD_GAP_TIME_MAX = 60;
    // Game-time waits before a load: the first one, after a failed load, after a close.
    static constexpr float FIRST_LOAD_DELAY = 2;
    static constexpr float RELOAD_DELAY = 5;
    static constexpr float NEXT_LOAD_DELAY = 1;

    // Reads the settings (see AdSettings); the SDK is made only by Init.
    AdMgr();
    // Stops the SDK first, so that no report arrives at a half-destroyed manager.
    ~AdMgr();
    AdMgr(const AdMgr&) = delete;
    AdMgr& operator=(const AdMgr&) = delete;

    // Start-up, on the main thread of the game's engine (SomeUtils::engine()):
    // takes its dispatcher,
    // sets the SDK up, loads the first video 2 s (game time) later. Calling it
    // again replaces the SDK with a fresh one.
    void Init();
    // Plays a video; `rewardCall` runs once, on the main thread, when the
    // reward is granted, and never when the video cannot be shown or is
    // closed before the reward.
    void PlayVdAd(std::function<void()> rewardCall);
    // Loads a video now.
    void LoadAd();

    // Reactions to SDK reports; any thread (they hop to the main thread).
    void OnReward();
    void OnClose();
    void Reload();
    void OnShowFailed();

    void setupMSDK();
    void FunctionDispatch(const std::string& itemNameId);

    // Queues `fn` for the main thread; any thread. Dropped when the manager
    // is gone by the time it would run, or when Init has not run.
    void RunOnMain(std::function<void()> fn);

    const std::string& APP_ID() const { return settings_.appId; }
    const std::string& REWARD_VIDEO_NORMAL_CODE() const { return settings_.rewardVideoNormalCode; }
    const AdSettings& settings() const { return settings_; }
    vl::RewardVideoSdk* sdk() const { return sdk_.get(); }

    std::function<void()> rewardSucc;
    std::unique_ptr<RewardAd> rewardVideo;
    bool isInitMSDK = false;
    bool allowPlay = false;
    // Seconds of game time until the cooldown after a video ends (0 when none
    // runs); the video buttons count it down.
    float CooldownLeft() const;

  private:
    // `fn`, to run only while this manager is alive.
    std::function<void()> Guarded(std::function<void()> fn);
    void StartCooldown();

    AdSettings settings_;
    std::unique_ptr<vl::RewardVideoSdk> sdk_;
    vl::Engine* engine_ = nullptr;
    vl::MainThreadDispatcher* dispatcher_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    double cooldownEnd_ = 0;  // game time
};
