/*
 * Simulates loading and showing a rewarded video, with the main thread driving the scene layer and
 * a report queue calling the listeners. A load posts a delayed report that stores the ad and
 * raises ready_; ShowRewardVideo uses that readiness up and starts the layer. The layer calls back
 * into VideoEnded, CloseTapped or LayerGone, and the first two post the matching reports. mu_
 * guards the ads that cross between the threads, while ready_ is atomic. Setup has to come first,
 * since it builds the layer and lets loads succeed.
 */
#include "platform/simulated_reward_video_sdk.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace vl {

namespace {
constexpr const char* kNetwork = "simulated";
}  // namespace

SimulatedRewardVideoSdk::SimulatedRewardVideoSdk(Engine& engine)
    : SimulatedRewardVideoSdk(engine, Options{}) {}

SimulatedRewardVideoSdk::SimulatedRewardVideoSdk(Engine& engine, Options options)
    : engine_(&engine), options_(options.Sane()) {
    std::uint64_t seed = options_.seed;
    // Zero asks for a random seed, built from two draws: one shifted into the high 32 bits, one
    // for the low bits.
    if (seed == 0) {
        std::random_device rd;
        seed = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }
    rng_.seed(seed);
}

SimulatedRewardVideoSdk::~SimulatedRewardVideoSdk() {
    Shutdown();
    if (layer_) {
        SimulatedVideoLayer* layer = layer_;
        layer_ = nullptr;
        // Detach has to precede Destroy: the layer's destructor calls `gone`, which would
        // otherwise run LayerGone on an SDK that is being destroyed.
        layer->Detach();
        Node::Destroy(layer->node());
    }
}

void SimulatedRewardVideoSdk::Shutdown() {
    // The queue stops first; a load report still running could otherwise raise ready_ again after
    // it is cleared below.
    reports_.Shutdown();
    showing_.reset();
    ready_ = false;
}

bool SimulatedRewardVideoSdk::WaitUntilIdle(std::chrono::milliseconds timeout) {
    return reports_.WaitUntilIdle(timeout);
}

void SimulatedRewardVideoSdk::Log(const std::string& line) const {
    // The vl:: prefix is needed because this method's own name hides the Log class inside the
    // members.
    if (logEnabled_) vl::Log::Info("RewardVideoSdk(sim): " + line);
}

void SimulatedRewardVideoSdk::Setup(const std::string& appId, const std::string& appName,
                                    const RewardVideoUserConfig& config) {
    logEnabled_ = config.logEnabled;
    appName_ = appName;
    setUp_ = !appId.empty();
    if (!setUp_) vl::Log::Error("RewardVideoSdk(sim): no application id; every load will fail");
    Log("set up for " + appName + " (app id " + appId + "), failure mode " +
        Options::FailureName(options_.failure));
    // A repeated Setup keeps the existing layer, and once the scene has gone engine_ is null, so
    // no new one is built.
    if (!layer_ && engine_) BuildLayer();
}

void SimulatedRewardVideoSdk::LoadRewardVideo(const RewardVideoSlot& slot,
                                              std::shared_ptr<RewardVideoLoadListener> listener) {
    if (!listener) return;
    if (!setUp_) {
        reports_.Post(std::chrono::milliseconds(0),
                      [listener] { listener->OnError(kErrNotSetUp, "the SDK is not set up"); });
        return;
    }
    if (slot.codeId().empty()) {
        reports_.Post(std::chrono::milliseconds(0), [listener] {
            listener->OnError(kErrBadAdUnit, "the ad unit has no code id");
        });
        return;
    }
    int ms = 0;
    {
        std::lock_guard lk(mu_);
        // Drawn at the call rather than inside the report, so with a fixed seed the delays follow
        // the order of the load calls.
        ms = std::uniform_int_distribution<int>(options_.loadMsMin, options_.loadMsMax)(rng_);
    }
    Log("loading a video for " + slot.codeId() + " (" + std::to_string(ms) + " ms)");
    const bool noFill = options_.failure == Failure::NoFill;
    // Copied because the report runs later, when the caller's slot may no longer exist.
    std::string codeId = slot.codeId();
    reports_.Post(std::chrono::milliseconds(ms), [this, listener, noFill, codeId] {
        if (noFill) {
            listener->OnError(kErrNoFill, "no fill: the simulated network has no video");
            return;
        }
        RewardVideoAd ad{codeId, kNetwork, "0.00"};
        {
            // The ad is stored before ready_ is raised, so whoever sees ready_ finds it. The lock
            // ends before the listeners run, which lets them call ShowingAd() without deadlocking.
            // A later load replaces the ad; they do not pile up.
            std::lock_guard lk(mu_);
            loadedAd_ = ad;
        }
        ready_ = true;
        listener->OnRewardVideoAdLoad(ad);
        listener->OnRewardVideoAdCached();
    });
}

RewardVideoAd SimulatedRewardVideoSdk::ShowingAd() const {
    std::lock_guard lk(mu_);
    return showingAd_;
}

void SimulatedRewardVideoSdk::ShowRewardVideo(
    std::shared_ptr<RewardVideoInteractListener> listener) {
    if (!listener) return;
    auto fail = [this, listener](int code, std::string why) {
        Log("show failed: " + why);
        reports_.Post(std::chrono::milliseconds(0),
                      [listener, code, why] { listener->OnAdShowFailed(code, why); });
    };
    if (!ready_ || showing()) {
        fail(kErrNotReady, "no video is ready");
        return;
    }
    // Readiness is spent before the remaining checks, so a show that fails below also needs a new
    // load.
    ready_ = false;
    if (options_.failure == Failure::ShowFailed) {
        fail(kErrShowFailed, "the simulated network failed to show the video");
        return;
    }
    if (!layer_) {
        fail(kErrNoScene, "there is no scene to show the video in");
        return;
    }
    {
        std::lock_guard lk(mu_);
        // A separate copy, so a load that finishes while this video plays does not change what
        // ShowingAd() returns.
        showingAd_ = loadedAd_;
    }
    showing_ = listener;
    rewarded_ = false;
    ++shownCount_;
    Log("showing the stand-in video");
    layer_->Play(options_.videoSeconds, options_.failure == Failure::ClosedEarly);
    reports_.Post(std::chrono::milliseconds(0), [listener] { listener->OnAdShow(); });
}

void SimulatedRewardVideoSdk::VideoEnded() {
    if (!showing_) return;
    rewarded_ = true;
    Log("the video played to the end");
    // showing_ stays set until the close tap, which still needs the listener; the report holds its
    // own reference.
    auto listener = showing_;
    // The counter was raised when the show began, so the third video shown gives "sim-3".
    RewardVideoReward reward{"reward", 1, "sim-" + std::to_string(shownCount_)};
    // One report makes all three calls, so nothing else on the queue can come between them.
    reports_.Post(std::chrono::milliseconds(0), [listener, reward] {
        listener->OnVideoComplete();
        listener->OnRewardVerify(true);
        listener->OnRewardVerify(true, reward);
    });
}

void SimulatedRewardVideoSdk::CloseTapped() {
    if (!showing_) return;
    // Emptying showing_ first makes a second tap return at the check above and lets the next video
    // be shown.
    auto listener = std::move(showing_);
    showing_.reset();
    const bool early = !rewarded_;
    Log(early ? "closed before the end: no reward" : "closed");
    if (layer_) layer_->Stop();
    reports_.Post(std::chrono::milliseconds(0), [listener, early] {
        if (early) listener->OnSkippedVideo();
        listener->OnAdClose();
    });
}

void SimulatedRewardVideoSdk::LayerGone() {
    // The scene is going away: nothing may report into it any more, and the
    // engine may be gone next.
    layer_ = nullptr;
    engine_ = nullptr;
    Shutdown();
}

Node* SimulatedRewardVideoSdk::layer() const {
    return layer_ ? layer_->node() : nullptr;
}

bool SimulatedRewardVideoSdk::showing() const {
    return showing_ != nullptr;
}

void SimulatedRewardVideoSdk::BuildLayer() {
    if (!engine_) {
        vl::Log::Error("RewardVideoSdk(sim): no engine; videos cannot be shown");
        return;
    }
    // The callbacks follow the field order of Calls: ended, closeTapped, gone. They capture this,
    // so the destructor must detach the layer.
    layer_ = SimulatedVideoLayer::Build(
        engine_->root(),
        {[this] { VideoEnded(); }, [this] { CloseTapped(); }, [this] { LayerGone(); }});
}

}  // namespace vl
