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
// Failure modes for tests and for trying the game's refusals by hand:
//   NoFill       every load fails with OnError
//   ShowFailed   a ready video fails to show with OnAdShowFailed
//   ClosedEarly  the close button is offered at once (as "跳过"); closing
//                before the countdown ends reports OnSkippedVideo and OnAdClose,
//                and no reward
//
// Lifetime: the layer node lives in the scene from Setup on. When the scene
// goes away (the engine is destroyed) the SDK stops its thread with it, so no
// report can arrive after the engine's dispatcher is gone; destroying the SDK
// stops the thread too and removes the layer. Reports still queued are dropped.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/reward_video_sdk.h"
#include "platform/tween.h"

namespace vl {

class Engine;
class SimulatedVideoLayer;

class SimulatedRewardVideoSdk : public RewardVideoSdk {
  public:
    enum class Failure { None, NoFill, ShowFailed, ClosedEarly };

    struct Options {
        // How long a load takes on the SDK's thread, milliseconds of wall
        // time, drawn uniformly from [loadMsMin, loadMsMax].
        int loadMsMin = 300;
        int loadMsMax = 1200;
        // Length of the stand-in video: seconds of the engine's real time.
        float videoSeconds = 5;
        Failure failure = Failure::None;
        // Seed of the load-time draws; 0 seeds from the OS. The game's own
        // random generator is never touched from the SDK's thread.
        std::uint64_t seed = 0;
    };

    static constexpr const char* kLayerName = "RewardVideoLayer";
    static constexpr const char* kCloseBtnName = "CloseBtn";
    static constexpr const char* kCountdownName = "CountdownTxt";

    // Error codes of the reports.
    static constexpr int kErrNotSetUp = 40000;
    static constexpr int kErrBadAdUnit = 40006;
    static constexpr int kErrNoFill = 20001;
    static constexpr int kErrNotReady = 40041;
    static constexpr int kErrShowFailed = 40042;
    static constexpr int kErrNoScene = 40043;

    // "none", "no_fill", "show_failed", "closed_early"; nullopt otherwise.
    static std::optional<Failure> ParseFailure(std::string_view name);
    static const char* FailureName(Failure f);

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
    friend class SimulatedVideoLayer;
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        std::uint64_t seq;
        std::function<void()> fn;
    };

    void Post(std::chrono::milliseconds delay, std::function<void()> fn);
    void Run();
    // Without threads (the browser build): the due reports, run from a
    // browser timer, and that timer's entry point.
    void RunDue();
    static void RunDueLater(void* sdk);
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

    mutable std::mutex mu_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;  // sorted by (due, seq)
    std::uint64_t nextSeq_ = 0;
    bool stop_ = false;
    bool busy_ = false;
    std::mt19937_64 rng_;
    RewardVideoAd loadedAd_;
    RewardVideoAd showingAd_;
    std::thread worker_;
};

// The full-screen stand-in video: a notice that the ad network is simulated,
// a countdown with a progress bar, and the close button once the reward is
// earned. Made and driven by SimulatedRewardVideoSdk.
class SimulatedVideoLayer : public ComponentOf<SimulatedVideoLayer> {
  public:
    SimulatedVideoLayer() = default;
    // A copy is not a stand-in for any SDK.
    SimulatedVideoLayer(const SimulatedVideoLayer& o) : ComponentOf<SimulatedVideoLayer>(o) {}
    ~SimulatedVideoLayer() override;

    // Seconds left of the countdown of the video being shown.
    float secondsLeft() const { return left_; }

  private:
    friend class SimulatedRewardVideoSdk;
    void Play(float seconds, bool closeAtOnce);
    void Stop();
    void ShowClose(const char* label);
    void Refresh();

    SimulatedRewardVideoSdk* sdk_ = nullptr;
    Tween countdown_;
    float total_ = 0;
    float left_ = 0;
};

}  // namespace vl
