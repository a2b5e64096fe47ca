#include "platform/simulated_reward_video_sdk.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"

// In a browser build without threads the reports come from the browser's
// own timers instead of a thread: still later, never from inside the call
// that caused them, and the game hops to the main thread just the same.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#include <emscripten.h>

#include <unordered_set>
#define VL_SIM_SDK_THREAD 0
#else
#define VL_SIM_SDK_THREAD 1
#endif

namespace vl {

namespace {
// A report whose listener throws is logged; the network goes on.
void RunReport(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        vl::Log::Error(std::string("RewardVideoSdk(sim): a listener threw: ") + e.what());
    } catch (...) {
        vl::Log::Error("RewardVideoSdk(sim): a listener threw a non-standard exception");
    }
}
}  // namespace

#if !VL_SIM_SDK_THREAD
namespace {
// The SDKs alive: a timer that fires after its SDK is gone does nothing.
std::unordered_set<SimulatedRewardVideoSdk*>& LiveSdks() {
    static std::unordered_set<SimulatedRewardVideoSdk*> live;
    return live;
}
}  // namespace

void SimulatedRewardVideoSdk::RunDueLater(void* sdk) {
    auto* self = static_cast<SimulatedRewardVideoSdk*>(sdk);
    if (LiveSdks().count(self)) self->RunDue();
}

void SimulatedRewardVideoSdk::RunDue() {
    std::unique_lock lk(mu_);
    while (!stop_ && !tasks_.empty()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(tasks_.front().due - Clock::now());
        if (wait.count() > 0) {
            emscripten_async_call(&SimulatedRewardVideoSdk::RunDueLater, this, static_cast<int>(wait.count()));
            return;
        }
        Task t = std::move(tasks_.front());
        tasks_.erase(tasks_.begin());
        busy_ = true;
        lk.unlock();
        RunReport(t.fn);
        lk.lock();
        busy_ = false;
    }
}
#endif

namespace {

constexpr const char* kNetwork = "simulated";

Color Hex(const char* html) {
    return Color::FromHtml(html).value_or(Color::White());
}

Text* AddLabel(Node* parent, const char* name, Vec3 pos, Vec2 size, const std::string& text,
               int fontSize, const char* color, bool bold = false) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(pos);
    n->SetSize(size);
    auto* t = n->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(Hex(color));
    t->SetBold(bold);
    return t;
}

Image* AddRect(Node* parent, const char* name, Vec3 pos, Vec2 size, const char* color, float radius,
               bool raycast) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(pos);
    n->SetSize(size);
    auto* img = n->AddComponent<Image>();
    img->SetColor(Hex(color));
    img->SetCornerRadius(radius);
    img->SetRaycastTarget(raycast);
    return img;
}

}  // namespace

std::optional<SimulatedRewardVideoSdk::Failure> SimulatedRewardVideoSdk::ParseFailure(
    std::string_view name) {
    if (name == "none" || name.empty()) return Failure::None;
    if (name == "no_fill") return Failure::NoFill;
    if (name == "show_failed") return Failure::ShowFailed;
    if (name == "closed_early") return Failure::ClosedEarly;
    return std::nullopt;
}

const char* SimulatedRewardVideoSdk::FailureName(Failure f) {
    switch (f) {
        case Failure::None:
            return "none";
        case Failure::NoFill:
            return "no_fill";
        case Failure::ShowFailed:
            return "show_failed";
        case Failure::ClosedEarly:
            return "closed_early";
    }
    return "none";
}

SimulatedRewardVideoSdk::SimulatedRewardVideoSdk(Engine& engine)
    : SimulatedRewardVideoSdk(engine, Options{}) {}

SimulatedRewardVideoSdk::SimulatedRewardVideoSdk(Engine& engine, Options options)
    : engine_(&engine), options_(options) {
    if (options_.loadMsMin < 0) options_.loadMsMin = 0;
    if (options_.loadMsMax < options_.loadMsMin) options_.loadMsMax = options_.loadMsMin;
    if (!(options_.videoSeconds >= 0)) options_.videoSeconds = 0;
    std::uint64_t seed = options_.seed;
    if (seed == 0) {
        std::random_device rd;
        seed = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }
    rng_.seed(seed);
#if VL_SIM_SDK_THREAD
    worker_ = std::thread([this] { Run(); });
#else
    LiveSdks().insert(this);
#endif
}

SimulatedRewardVideoSdk::~SimulatedRewardVideoSdk() {
#if !VL_SIM_SDK_THREAD
    LiveSdks().erase(this);
#endif
    Shutdown();
    if (layer_) {
        SimulatedVideoLayer* layer = layer_;
        layer_ = nullptr;
        layer->sdk_ = nullptr;
        Node::Destroy(layer->node());
    }
}

void SimulatedRewardVideoSdk::Shutdown() {
    std::vector<Task> dropped;
    {
        std::lock_guard lk(mu_);
        if (stop_ && !worker_.joinable()) return;
        stop_ = true;
        dropped.swap(tasks_);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
    // The dropped reports (and the listeners they hold) go here, outside the lock.
    dropped.clear();
    showing_.reset();
    ready_ = false;
}

void SimulatedRewardVideoSdk::Post(std::chrono::milliseconds delay, std::function<void()> fn) {
    {
        std::lock_guard lk(mu_);
        if (stop_) return;
        Task t{Clock::now() + delay, nextSeq_++, std::move(fn)};
        auto at =
            std::upper_bound(tasks_.begin(), tasks_.end(), t, [](const Task& a, const Task& b) {
                return a.due < b.due || (a.due == b.due && a.seq < b.seq);
            });
        tasks_.insert(at, std::move(t));
    }
#if VL_SIM_SDK_THREAD
    wake_.notify_all();
#else
    emscripten_async_call(&SimulatedRewardVideoSdk::RunDueLater, this, static_cast<int>(delay.count()));
#endif
}

void SimulatedRewardVideoSdk::Run() {
    std::unique_lock lk(mu_);
    while (!stop_) {
        if (tasks_.empty()) {
            wake_.wait(lk);
            continue;
        }
        // A copy: the queue may grow, and move its tasks, while this waits.
        const Clock::time_point due = tasks_.front().due;
        if (Clock::now() < due) {
            wake_.wait_until(lk, due);
            continue;
        }
        {
            Task t = std::move(tasks_.front());
            tasks_.erase(tasks_.begin());
            busy_ = true;
            lk.unlock();
            RunReport(t.fn);
        }  // the task and what it holds are released before the lock is taken again
        lk.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

bool SimulatedRewardVideoSdk::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lk(mu_);
    return idle_.wait_for(lk, timeout, [this] { return stop_ || (tasks_.empty() && !busy_); });
}

void SimulatedRewardVideoSdk::Log(const std::string& line) const {
    if (logEnabled_) vl::Log::Info("RewardVideoSdk(sim): " + line);
}

void SimulatedRewardVideoSdk::Setup(const std::string& appId, const std::string& appName,
                                    const RewardVideoUserConfig& config) {
    logEnabled_ = config.logEnabled;
    appName_ = appName;
    setUp_ = !appId.empty();
    if (!setUp_) vl::Log::Error("RewardVideoSdk(sim): no application id; every load will fail");
    Log("set up for " + appName + " (app id " + appId + "), failure mode " +
        FailureName(options_.failure));
    if (!layer_ && engine_) BuildLayer();
}

void SimulatedRewardVideoSdk::LoadRewardVideo(const RewardVideoSlot& slot,
                                              std::shared_ptr<RewardVideoLoadListener> listener) {
    if (!listener) return;
    if (!setUp_) {
        Post(std::chrono::milliseconds(0),
             [listener] { listener->OnError(kErrNotSetUp, "the SDK is not set up"); });
        return;
    }
    if (slot.codeId().empty()) {
        Post(std::chrono::milliseconds(0),
             [listener] { listener->OnError(kErrBadAdUnit, "the ad unit has no code id"); });
        return;
    }
    int ms = 0;
    {
        std::lock_guard lk(mu_);
        ms = std::uniform_int_distribution<int>(options_.loadMsMin, options_.loadMsMax)(rng_);
    }
    Log("loading a video for " + slot.codeId() + " (" + std::to_string(ms) + " ms)");
    const bool noFill = options_.failure == Failure::NoFill;
    std::string codeId = slot.codeId();
    Post(std::chrono::milliseconds(ms), [this, listener, noFill, codeId] {
        if (noFill) {
            listener->OnError(kErrNoFill, "no fill: the simulated network has no video");
            return;
        }
        RewardVideoAd ad{codeId, kNetwork, "0.00"};
        {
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
        Post(std::chrono::milliseconds(0),
             [listener, code, why] { listener->OnAdShowFailed(code, why); });
    };
    if (!ready_ || showing()) {
        fail(kErrNotReady, "no video is ready");
        return;
    }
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
        showingAd_ = loadedAd_;
    }
    showing_ = listener;
    rewarded_ = false;
    ++shownCount_;
    Log("showing the stand-in video");
    layer_->Play(options_.videoSeconds, options_.failure == Failure::ClosedEarly);
    Post(std::chrono::milliseconds(0), [listener] { listener->OnAdShow(); });
}

void SimulatedRewardVideoSdk::VideoEnded() {
    if (!showing_) return;
    rewarded_ = true;
    Log("the video played to the end");
    auto listener = showing_;
    RewardVideoReward reward{"reward", 1, "sim-" + std::to_string(shownCount_)};
    Post(std::chrono::milliseconds(0), [listener, reward] {
        listener->OnVideoComplete();
        listener->OnRewardVerify(true);
        listener->OnRewardVerify(true, reward);
    });
}

void SimulatedRewardVideoSdk::CloseTapped() {
    if (!showing_) return;
    auto listener = std::move(showing_);
    showing_.reset();
    const bool early = !rewarded_;
    Log(early ? "closed before the end: no reward" : "closed");
    if (layer_) layer_->Stop();
    Post(std::chrono::milliseconds(0), [listener, early] {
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
    Node* root = engine_->root();
    Node* n = Node::Create(kLayerName, root);
    n->SetActive(false);
    n->SetSize(root->size());
    // Opaque and catching taps: nothing of the game can be touched under it.
    auto* bg = n->AddComponent<Image>();
    bg->SetColor(Hex("#05060A"));

    const float w = root->size().x;
    AddLabel(n, "TitleTxt", {0, 460, 0}, {w - 64, 64}, "模拟激励视频", 48, "#E7B84A", true);
    AddLabel(n, "NoticeTxt", {0, 380, 0}, {w - 64, 72}, "这里的广告网络是模拟的，不会播放真实广告",
             26, "#A9A39A");
    Image* screen = AddRect(n, "Screen", {0, 80, 0}, {w - 80, 360}, "#2A3042", 24, false);
    AddLabel(screen->node(), "PlayingTxt", {0, 30, 0}, {w - 120, 64}, "▶ 视频播放中", 36, "#F2EEE6",
             true);
    Image* bar =
        AddRect(screen->node(), "ProgressBar", {0, -120, 0}, {w - 160, 16}, "#3A4258", 8, false);
    Image* fill = AddRect(bar->node(), "Fill", {0, 0, 0}, {w - 160, 16}, "#C8902E", 8, false);
    fill->SetFillAmount(0);
    AddLabel(n, kCountdownName, {0, -200, 0}, {w - 64, 56}, "", 30, "#F2EEE6");
    Image* btnBg = AddRect(n, kCloseBtnName, {0, -400, 0}, {240, 88}, "#C8902E", 16, true);
    btnBg->node()->AddComponent<Button>();
    AddLabel(btnBg->node(), "Txt", {0, 0, 0}, {240, 88}, "关闭", 30, "#12141C");
    btnBg->node()->SetActive(false);

    layer_ = n->AddComponent<SimulatedVideoLayer>();
    layer_->sdk_ = this;
    btnBg->node()->GetComponent<Button>()->AddListener([this] { CloseTapped(); });
}

// --- the layer ---

SimulatedVideoLayer::~SimulatedVideoLayer() {
    if (sdk_) sdk_->LayerGone();
}

void SimulatedVideoLayer::Play(float seconds, bool closeAtOnce) {
    Node* n = node();
    countdown_.Kill();
    total_ = seconds;
    left_ = seconds;
    n->SetAsLastSibling();
    n->SetActive(true);
    if (Node* close = n->Find(SimulatedRewardVideoSdk::kCloseBtnName)) close->SetActive(false);
    if (closeAtOnce) ShowClose("跳过");
    Refresh();
    // Real time: the stand-in plays at the same pace whatever the game speed.
    countdown_ = Tween::FromTo(*n->engine(), [this](float v) { left_ = v; }, seconds, 0.0f, seconds)
                     .SetEase(Ease::Linear)
                     .SetIgnoreTimeScale()
                     .SetTarget(n)
                     .OnUpdate([this] { Refresh(); })
                     .OnComplete([this] {
                         left_ = 0;
                         Refresh();
                         ShowClose("关闭");
                         if (sdk_) sdk_->VideoEnded();
                     });
}

void SimulatedVideoLayer::Stop() {
    countdown_.Kill();
    node()->SetActive(false);
}

void SimulatedVideoLayer::ShowClose(const char* label) {
    Node* close = node()->Find(SimulatedRewardVideoSdk::kCloseBtnName);
    if (!close) return;
    if (auto* t = close->GetComponentInChildren<Text>(true)) t->SetText(label);
    close->SetActive(true);
}

void SimulatedVideoLayer::Refresh() {
    Node* n = node();
    if (auto* t = n->Find(SimulatedRewardVideoSdk::kCountdownName))
        if (auto* label = t->GetComponent<Text>())
            label->SetText(left_ > 0 ? std::to_string(static_cast<int>(std::ceil(left_))) +
                                           " 秒后获得奖励"
                                     : "奖励已获得，可以关闭了");
    if (auto* f = n->Find("Screen/ProgressBar/Fill"))
        if (auto* img = f->GetComponent<Image>())
            img->SetFillAmount(total_ > 0 ? 1 - left_ / total_ : 1);
}

}  // namespace vl
