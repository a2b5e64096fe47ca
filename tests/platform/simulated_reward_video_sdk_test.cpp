#include "platform/simulated_reward_video_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

using Sdk = vl::SimulatedRewardVideoSdk;

// Threads of this process, to see that the SDK leaves none behind.
int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// A joined thread can still be listed for a moment: the kernel wakes the joiner
// before it takes the thread's entry down. So wait for the count to drop back.
bool ThreadCountSettlesAt(int expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() > expected) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Writes down every report with the thread it came on.
struct Recorder : vl::RewardVideoLoadListener, vl::RewardVideoInteractListener {
    std::mutex mu;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

    void Add(std::string e) {
        std::lock_guard lk(mu);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Events() {
        std::lock_guard lk(mu);
        return events;
    }
    void OnError(int code, const std::string&) override { Add("Error " + std::to_string(code)); }
    void OnRewardVideoAdLoad(const vl::RewardVideoAd& ad) override { Add("Load " + ad.codeId); }
    void OnRewardVideoAdCached() override { Add("Cached"); }
    void OnViewRenderFail(int, const std::string&) override { Add("RenderFail"); }
    void OnAdShow() override { Add("Show"); }
    void OnAdVideoBarClick() override { Add("BarClick"); }
    void OnAdClose() override { Add("Close"); }
    void OnVideoComplete() override { Add("Complete"); }
    void OnVideoError(int, const std::string&) override { Add("VideoError"); }
    void OnRewardVerify(bool v) override { Add(v ? "Verify" : "NotVerified"); }
    void OnRewardVerify(bool v, const vl::RewardVideoReward& r) override {
        Add(std::string(v ? "VerifyInfo " : "NotVerifiedInfo ") + std::to_string(r.amount));
    }
    void OnSkippedVideo() override { Add("Skipped"); }
    void OnWaterfallRitFillFail(const std::string&) override { Add("FillFail"); }
    void OnAdShowFailed(int code, const std::string&) override {
        Add("ShowFailed " + std::to_string(code));
    }
};

struct AdsSimulatedSdk : ::testing::Test {
    vl::Engine engine;
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();

    AdsSimulatedSdk() { vl::Log::SetEcho(false); }

    static Sdk::Options Fast(Sdk::Failure f = Sdk::Failure::None) {
        Sdk::Options o;
        o.loadMsMin = 0;
        o.loadMsMax = 2;
        o.videoSeconds = 1.5f;
        o.failure = f;
        o.seed = 11;
        return o;
    }
    static void SetUpSdk(Sdk& sdk, const std::string& appId = "app") {
        sdk.Setup(appId, "Vorlune_android", {});
    }
    void Load(Sdk& sdk, const std::string& code = "unit") {
        sdk.LoadRewardVideo(vl::RewardVideoSlot::Builder().SetCodeId(code).Build(), rec);
        ASSERT_TRUE(sdk.WaitUntilIdle());
    }
    vl::Node* Close(Sdk& sdk) { return sdk.layer()->Find(Sdk::kCloseBtnName); }
    std::string CloseLabel(Sdk& sdk) {
        return Close(sdk)->GetComponentInChildren<vl::Text>(true)->text();
    }
    std::string Countdown(Sdk& sdk) {
        return sdk.layer()->Find(Sdk::kCountdownName)->GetComponent<vl::Text>()->text();
    }
};

}  // namespace

TEST_F(AdsSimulatedSdk, AWatchedVideoReportsEverythingInOrderFromItsOwnThread) {
    Sdk sdk(engine, Fast());
    SetUpSdk(sdk);
    ASSERT_NE(sdk.layer(), nullptr);
    EXPECT_FALSE(sdk.layer()->activeSelf());
    EXPECT_FALSE(sdk.IsRewardVideoReady());

    Load(sdk, "normal");
    EXPECT_TRUE(sdk.IsRewardVideoReady());
    EXPECT_EQ(rec->Events(), (std::vector<std::string>{"Load normal", "Cached"}));

    // The stand-in covers the game, says what it is, and offers no way out yet.
    sdk.ShowRewardVideo(rec);
    EXPECT_FALSE(sdk.IsRewardVideoReady());
    vl::Node* layer = sdk.layer();
    EXPECT_TRUE(layer->activeInHierarchy());
    EXPECT_EQ(layer, engine.root()->child(engine.root()->childCount() - 1));
    EXPECT_EQ(layer->Find("TitleTxt")->GetComponent<vl::Text>()->text(), "模拟激励视频");
    EXPECT_NE(layer->Find("NoticeTxt")->GetComponent<vl::Text>()->text().find("模拟"),
              std::string::npos);
    EXPECT_FALSE(Close(sdk)->activeSelf());
    EXPECT_EQ(Countdown(sdk), "2 秒后获得奖励");

    // The countdown runs on real time: a fast game does not shorten it.
    engine.time().SetTimeScale(4);
    engine.RunFor(1.4f);
    ASSERT_TRUE(sdk.WaitUntilIdle());
    EXPECT_EQ(Countdown(sdk), "1 秒后获得奖励");
    EXPECT_FALSE(Close(sdk)->activeSelf());
    EXPECT_EQ(rec->Events().size(), 3u);  // shown, nothing more

    engine.RunFor(0.2f);
    EXPECT_TRUE(Close(sdk)->activeInHierarchy());
    EXPECT_EQ(CloseLabel(sdk), "关闭");
    ASSERT_TRUE(sdk.WaitUntilIdle());
    ASSERT_TRUE(engine.events().TapNode(Close(sdk)));
    EXPECT_FALSE(layer->activeSelf());
    ASSERT_TRUE(sdk.WaitUntilIdle());

    EXPECT_EQ(rec->Events(), (std::vector<std::string>{"Load normal", "Cached", "Show", "Complete",
                                                       "Verify", "VerifyInfo 1", "Close"}));
    std::lock_guard lk(rec->mu);
    for (auto id : rec->threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, rec->threads.front());
    }
}

TEST_F(AdsSimulatedSdk, TheVideoCoversTheGameAgainstTaps) {
    vl::Node* under = vl::Node::Create("GameBtn", engine.root());
    under->SetSize({720, 1280});
    under->AddComponent<vl::Image>();
    int taps = 0;
    under->AddComponent<vl::Button>()->AddListener([&] { ++taps; });

    Sdk sdk(engine, Fast());
    SetUpSdk(sdk);
    Load(sdk);
    sdk.ShowRewardVideo(rec);
    engine.events().TapAt({0, 300});
    EXPECT_EQ(taps, 0);
    engine.RunFor(1.6f);
    engine.events().TapNode(Close(sdk));
    engine.events().TapAt({0, 300});
    EXPECT_EQ(taps, 1);
}

TEST_F(AdsSimulatedSdk, FailureModes) {
    struct Case {
        Sdk::Failure failure;
        std::vector<std::string>
            events;  // after a load and a show (and a tap on close, if offered)
        bool layerShown;
    };
    const std::vector<Case> cases = {
        {Sdk::Failure::NoFill, {"Error 20001", "ShowFailed 40041"}, false},
        {Sdk::Failure::ShowFailed, {"Load unit", "Cached", "ShowFailed 40042"}, false},
        {Sdk::Failure::ClosedEarly, {"Load unit", "Cached", "Show", "Skipped", "Close"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Sdk::Options::FailureName(c.failure));
        rec = std::make_shared<Recorder>();
        Sdk sdk(engine, Fast(c.failure));
        SetUpSdk(sdk);
        Load(sdk);
        sdk.ShowRewardVideo(rec);
        EXPECT_EQ(sdk.layer()->activeSelf(), c.layerShown);
        if (c.layerShown) {
            // Closing early is offered at once, and pays nothing.
            engine.RunFor(0.5f);
            ASSERT_TRUE(Close(sdk)->activeInHierarchy());
            EXPECT_EQ(CloseLabel(sdk), "跳过");
            engine.events().TapNode(Close(sdk));
            EXPECT_FALSE(sdk.layer()->activeSelf());
            engine.RunFor(2);  // the countdown it cut short never completes
        }
        ASSERT_TRUE(sdk.WaitUntilIdle());
        EXPECT_EQ(rec->Events(), c.events);
        EXPECT_FALSE(sdk.IsRewardVideoReady());
    }
}

TEST_F(AdsSimulatedSdk, RefusesWhatItCannotDo) {
    {
        Sdk sdk(engine, Fast());
        SetUpSdk(sdk, "");  // no application id: not set up
        EXPECT_FALSE(sdk.isSetUp());
        Load(sdk);
    }
    {
        Sdk sdk(engine, Fast());
        SetUpSdk(sdk);
        Load(sdk, "");
        sdk.ShowRewardVideo(rec);  // nothing loaded
        ASSERT_TRUE(sdk.WaitUntilIdle());
    }
    {
        Sdk sdk(engine, Fast());
        SetUpSdk(sdk);
        Load(sdk);
        sdk.ShowRewardVideo(rec);
        sdk.ShowRewardVideo(rec);  // the one video is already on screen
        ASSERT_TRUE(sdk.WaitUntilIdle());
    }
    EXPECT_EQ(rec->Events(),
              (std::vector<std::string>{"Error 40000", "Error 40006", "ShowFailed 40041",
                                        "Load unit", "Cached", "Show", "ShowFailed 40041"}));
}

TEST_F(AdsSimulatedSdk, LeavesNoThreadAndNoReportBehind) {
    // A thread started and joined first: a sanitizer's own helper thread,
    // started with the first thread of the process, is then already counted.
    std::thread([] {}).join();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int before = ThreadCount();
    std::weak_ptr<Recorder> held;
    {
        // Destroyed with a load still pending: the report is dropped with the thread.
        auto r = std::make_shared<Recorder>();
        held = r;
        Sdk::Options slow = Fast();
        slow.loadMsMin = slow.loadMsMax = 60'000;
        Sdk sdk(engine, slow);
        SetUpSdk(sdk);
        sdk.LoadRewardVideo(vl::RewardVideoSlot::Builder().SetCodeId("u").Build(), r);
        EXPECT_GT(ThreadCount(), before);
        r.reset();
        EXPECT_FALSE(held.expired());  // the SDK keeps its listener until it reports
    }
    EXPECT_TRUE(held.expired());
    EXPECT_TRUE(ThreadCountSettlesAt(before)) << ThreadCount() << " threads, " << before << " before";
    EXPECT_EQ(engine.root()->Find(Sdk::kLayerName), nullptr);

    {
        // The engine goes first: its scene takes the SDK's thread down with it,
        // so nothing can report into a dispatcher that is gone.
        auto other = std::make_unique<vl::Engine>();
        auto r = std::make_shared<Recorder>();
        Sdk::Options slow = Fast();
        slow.loadMsMin = slow.loadMsMax = 60'000;
        Sdk sdk(*other, slow);
        SetUpSdk(sdk);
        ASSERT_NE(other->root()->Find(Sdk::kLayerName), nullptr);
        sdk.LoadRewardVideo(vl::RewardVideoSlot::Builder().SetCodeId("u").Build(), r);
        other.reset();
        EXPECT_TRUE(ThreadCountSettlesAt(before)) << ThreadCount() << " threads, " << before << " before";
        EXPECT_EQ(sdk.layer(), nullptr);
        EXPECT_EQ(r.use_count(), 1);
        sdk.LoadRewardVideo(vl::RewardVideoSlot::Builder().SetCodeId("u").Build(), r);
        EXPECT_TRUE(sdk.WaitUntilIdle(std::chrono::milliseconds(0)));
        EXPECT_TRUE(r->Events().empty());
    }
    EXPECT_TRUE(ThreadCountSettlesAt(before)) << ThreadCount() << " threads, " << before << " before";
}

TEST_F(AdsSimulatedSdk, LoadsAskedForWhileItWaitsAllReport) {
    // Each request lands while the SDK's thread waits for the earliest one,
    // and grows the queue under it.
    Sdk::Options o = Fast();
    o.loadMsMin = 0;
    o.loadMsMax = 20;
    Sdk sdk(engine, o);
    SetUpSdk(sdk);
    for (int i = 0; i < 40; ++i)
        sdk.LoadRewardVideo(vl::RewardVideoSlot::Builder().SetCodeId("u").Build(), rec);
    ASSERT_TRUE(sdk.WaitUntilIdle());
    auto events = rec->Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Cached"), 40);
}

TEST(AdsSimulatedSdkNames, FailureModesRoundTrip) {
    for (auto f : {Sdk::Failure::None, Sdk::Failure::NoFill, Sdk::Failure::ShowFailed,
                   Sdk::Failure::ClosedEarly})
        EXPECT_EQ(Sdk::Options::ParseFailure(Sdk::Options::FailureName(f)), f);
    EXPECT_EQ(Sdk::Options::ParseFailure("nofill"), std::nullopt);
}
