#pragma once
// A stand-in for the ad network, so that rewarded videos can be requested,
// watched and rewarded on a desktop and in tests, with no network at all.
//
// It behaves the way the game has to expect of a real SDK:
//   - a load finishes after a short random time (wall clock, on its thread);
//   - every report reaches the listeners from a thread of its own, never from
//     the caller's, so the game must hop to the main thread to act on it;
//   - showing a video puts a full-screen layer over the scene ("RewardVideoLayer",
//     the last child of the scene root) that says it is a simulated video and
//     counts down a few seconds on the engine's real-time clock; only then is
//     its close button offered;
//   - the reports of a watched video come in this order: OnAdShow, then (once
//     the countdown is over) OnVideoComplete, OnRewardVerify in both forms,
//     and, when the close button is tapped, OnAdClose.
// Failure modes: SimulatedSdkOptions. The layer: SimulatedVideoLayer. The
// thread: ReportQueue.
//
// Lifetime: the layer node lives in the scene from Setup on. When the scene
// goes away (the engine is destroyed) the SDK stops its thread with it, so no
// report can arrive after the engine's dispatcher is gone; destroying the SDK
// stops the thread too and removes the layer. Reports still queued are dropped.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/node.h"
#include "platform/report_queue.h"
#include "platform/reward_video_sdk.h"
#include "platform/simulated_sdk_options.h"
#include "platform/simulated_video_layer.h"

namespace vl {

class Engine;

class SimulatedRewardVideoSdk : public RewardVideoSdk {
  public:
    using Options = SimulatedSdkOptions;
    using Failure = SimulatedSdkOptions::Failure;

    static constexpr const char* kLayerName = SimulatedVideoLayer::kLayerName;
    static constexpr const char* kCloseBtnName = SimulatedVideoLayer::kCloseBtnName;
    static constexpr const char* kCountdownName = SimulatedVideoLayer::kCountdownName;

    // Error codes of the reports.
    static constexpr int kErrNotSetUp = 40000;
    static constexpr int kErrBadAdUnit = 40006;
    static constexpr int kErrNoFill = 20001;
    static constexpr int kErrNotReady = 40041;
    static constexpr int kErrShowFailed = 40042;
    static constexpr int kErrNoScene = 40043;

    // The stand-in video is shown in `engine`'s scene.
    explicit SimulatedRewardVideoSdk(Engine& engine);
    SimulatedRewardVideoSdk(Engine& engine, Options options);
    ~SimulatedRewardVideoSdk() override;
    SimulatedRewardVideoSdk(const SimulatedRewardVideoSdk&) = delete;
    SimulatedRewardVideoSdk& operator=(const SimulatedRewardVideoSdk&) = delete;

    // An empty application id leaves the SDK not set up: loads then fail.
    // Builds the stand-in layer in the engine's scene.
    void Setup(const std::string& appId, const std::string& appName,
               const RewardVideoUserConfig& config) override;
    void LoadRewardVideo(const RewardVideoSlot& slot,
                         std::shared_ptr<RewardVideoLoadListener> listener) override;
    bool IsRewardVideoReady() const override { return ready_.load(); }
    void ShowRewardVideo(std::shared_ptr<RewardVideoInteractListener> listener) override;
    RewardVideoAd ShowingAd() const override;

    // Stops the thread; reports not yet delivered are dropped. Main thread;
    // safe to call again.
    void Shutdown();
    // Waits until every report queued so far has been delivered and nothing
    // is running on the SDK's thread. False when `timeout` ran out first.
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    const Options& options() const { return options_; }
    bool isSetUp() const { return setUp_; }
    // The stand-in layer (inactive while no video plays), or null without a scene.
    Node* layer() const;
    bool showing() const;

  private:
    void Log(const std::string& line) const;
    void BuildLayer();
    // From the layer, on the main thread.
    void VideoEnded();
    void CloseTapped();
    void LayerGone();

    Engine* engine_;  // null once the layer's scene has gone
    Options options_;
    bool setUp_ = false;
    bool logEnabled_ = false;
    std::string appName_;
    std::atomic<bool> ready_{false};

    // Main thread only.
    SimulatedVideoLayer* layer_ = nullptr;
    std::shared_ptr<RewardVideoInteractListener> showing_;
    bool rewarded_ = false;
    int shownCount_ = 0;

    // Shared with the reports on the queue's thread.
    mutable std::mutex mu_;
    std::mt19937_64 rng_;
    RewardVideoAd loadedAd_;
    RewardVideoAd showingAd_;
    // Last, so that its thread stops before anything it reports into goes.
    ReportQueue reports_{"RewardVideoSdk(sim)"};
};

}  // namespace vl
