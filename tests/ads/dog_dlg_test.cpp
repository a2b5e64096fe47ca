#include "ads/dog_dlg.h"

#include <filesystem>

#include "ads/ad_mgr.h"
#include "ads/video_btn_sc.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/simulated_reward_video_sdk.h"
#include "screens/screens_fixture.h"

namespace {

using Sim = vl::SimulatedRewardVideoSdk;

// The whole game booted, the ad button opening the gift, and the simulated
// network made fast (loads in a millisecond or two, 1.5 s videos).
struct AdsDogDlg : ScreensTest {
    static constexpr const char* DLG = "Canvas/DialogUI/DogDlg";
    static constexpr float kVideo = 1.5f;
    std::vector<std::pair<std::string, std::string>> messages;

    AdsDogDlg() { Prepare([](SaveData& s) { s.diamond = 100; }); }
    // The gift opens from the start screen, its messages are noted, and the
    // simulated network is made fast.
    GameLinks Links() override {
        GameLinks links = ScreensTest::Links();
        links.adSdk = [](vl::Engine& e, const AdSettings& s) {
            Sim::Options o = s.simulated;
            o.loadMsMin = 0;
            o.loadMsMax = 2;
            o.videoSeconds = kVideo;
            o.seed = 9;
            return std::make_unique<Sim>(e, o);
        };
        links.openGift = [] { UIMgr::GU<DogDlg>()->PopUp(std::any{}); };
        links.showTipDlg = [this](const std::string& t, const std::string& c) { messages.emplace_back(t, c); };
        return links;
    }

    Sim* sim() { return dynamic_cast<Sim*>(AdMgr::Ins().sdk()); }
    // What the network has to say, then what it queued for the main thread.
    void Pump() {
        for (int i = 0; i < 8 && !HasFailure(); ++i) {
            ASSERT_TRUE(sim()->WaitUntilIdle());
            if (engine->dispatcher().Empty()) return;
            engine->Step(0);
        }
    }
    // Boots, waits for the first video (asked for 2 s after start-up) and opens the gift.
    void BootAndOpen() {
        Boot();
        Run(AdMgr::FIRST_LOAD_DELAY);
        Pump();
        ASSERT_TRUE(Tap(std::string(START) + "/adBtn"));
        Run(0.5f);
        ASSERT_TRUE(Shown(DLG));
    }
    int Diamonds() { return SaveData::Ins().diamond; }
    int Saves() { return vl::Log::Count("存档！！"); }
};

}  // namespace

TEST_F(AdsDogDlg, WatchingAddsExactly666ClosesTheDialogHidesTheAdButtonAndSaves) {
    BootAndOpen();
    const int savesBefore = Saves();
    ASSERT_TRUE(Tap(std::string(DLG) + "/watchBtn"));
    ASSERT_TRUE(Shown(Sim::kLayerName));
    EXPECT_EQ(Diamonds(), 100);

    // The network reports the reward in both of its forms: paid once.
    Run(kVideo + 0.05f);
    Pump();
    EXPECT_EQ(Diamonds(), 766);
    EXPECT_EQ(TextAt(std::string(START) + "/diamond"), "766");
    EXPECT_EQ(TipsSaying("钻石+666"), 1);
    EXPECT_FALSE(Shown(std::string(START) + "/adBtn"));
    EXPECT_EQ(Saves(), savesBefore + 1);
    EXPECT_EQ(Stored()["diamond"], 766);
    EXPECT_EQ(Stored()["adTimes"], 1);

    ASSERT_TRUE(Tap(std::string(Sim::kLayerName) + "/" + Sim::kCloseBtnName));
    Pump();
    Run(0.3f);
    EXPECT_FALSE(Shown(DLG));
    EXPECT_FALSE(Shown(Sim::kLayerName));
    EXPECT_EQ(Diamonds(), 766);
    EXPECT_TRUE(messages.empty());
}

// The gift added its 666 with wrap-around: near the largest int a balance
// turned negative. Now it stops there, in memory and on disk.
TEST_F(AdsDogDlg, TheGiftStopsAtTheLargestBalance) {
    for (int before : {2147483647 - 666, 2147483647 - 665, 2147483647}) {
        SCOPED_TRACE(before);
        Prepare([&](SaveData& s) { s.diamond = before; });
        BootAndOpen();
        ASSERT_TRUE(Tap(std::string(DLG) + "/watchBtn"));
        Run(kVideo + 0.05f);
        Pump();
        EXPECT_EQ(Diamonds(), 2147483647);
        EXPECT_EQ(Stored()["diamond"], 2147483647);
    }
}

TEST_F(AdsDogDlg, ClosingWithoutWatchingGrantsNothing) {
    BootAndOpen();
    const int savesBefore = Saves();
    ASSERT_TRUE(Tap(std::string(DLG) + "/CloseBtn"));
    Run(5);
    Pump();
    EXPECT_FALSE(Shown(DLG));
    EXPECT_FALSE(Shown(Sim::kLayerName));
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(SaveData::Ins().adTimes, 0);
    EXPECT_EQ(Saves(), savesBefore);
    EXPECT_TRUE(Shown(std::string(START) + "/adBtn"));
}

TEST_F(AdsDogDlg, WithNoVideoTheDialogStaysOpenAndNothingIsGranted) {
    // The ad button is up after 1 s; the first video is asked for only at 2 s.
    Boot();
    Run(1.1f);
    ASSERT_TRUE(Tap(std::string(START) + "/adBtn"));
    Run(0.5f);
    ASSERT_TRUE(Tap(std::string(DLG) + "/watchBtn"));
    EXPECT_EQ(TipsSaying("广告还没准备好"), 1);
    Run(0.3f);
    Pump();
    EXPECT_TRUE(Shown(DLG));
    EXPECT_FALSE(Shown(Sim::kLayerName));
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(SaveData::Ins().adTimes, 0);
}

TEST_F(AdsDogDlg, TheWatchButtonSaysWhyItsVideoIsNotThereYetAndStillAnswers) {
    Boot();
    Run(1.1f);
    ASSERT_TRUE(Tap(std::string(START) + "/adBtn"));
    Run(0.5f);
    auto* btn = At(std::string(DLG) + "/watchBtn")->GetComponent<VideoBtnSc>();
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->shown(), VideoBtnSc::State::Loading);
    EXPECT_TRUE(Shown(std::string(DLG) + "/watchBtn/Busy"));
    EXPECT_EQ(TextAt(std::string(DLG) + "/watchBtn/Busy/Txt"), "视频加载中");
    ASSERT_TRUE(Tap(std::string(DLG) + "/watchBtn"));
    EXPECT_EQ(TipsSaying("广告还没准备好"), 1) << "a tap still asks, and is refused as before";

    Run(AdMgr::FIRST_LOAD_DELAY);
    Pump();
    Run(0.1f);
    EXPECT_EQ(btn->shown(), VideoBtnSc::State::Ready);
    EXPECT_FALSE(Shown(std::string(DLG) + "/watchBtn/Busy"));

    // After a video, the cooldown counts down on the clock.
    ASSERT_TRUE(Tap(std::string(DLG) + "/watchBtn"));
    Run(kVideo + 0.05f);
    Pump();
    int left = 0;
    EXPECT_EQ(VideoBtnSc::Current(&left), VideoBtnSc::State::Cooling);
    EXPECT_GE(left, AdMgr::AD_GAP_TIME_MIN - 2);
    EXPECT_LE(left, AdMgr::AD_GAP_TIME_MAX);
    Run(10);
    int later = 0;
    VideoBtnSc::Current(&later);
    EXPECT_EQ(later, left - 10);
    EXPECT_EQ(VideoBtnSc::Words(VideoBtnSc::State::Cooling, later), "冷却中 " + std::to_string(later) + "秒");
    SaveData::Ins().adTimes = AdMgr::MAX_AD_TIMES;
    EXPECT_EQ(VideoBtnSc::Current(), VideoBtnSc::State::DayLimit);
}

TEST_F(AdsDogDlg, AGrantThatFailsHalfwayKeepsTheDiamondsOnceSavesAndSaysSo) {
    BootAndOpen();
    // The start screen cannot be found any more: refreshing it fails.
    UIMgr::Ins().Destroy<StartPanel>();
    vl::Prefab::ClearCache();
    vl::Resources::SetRoot((dir / "nothing"));
    DogDlg* dlg = UIMgr::GU<DogDlg>();
    dlg->addDo();
    vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);

    EXPECT_EQ(Diamonds(), 766);
    EXPECT_EQ(Stored()["diamond"], 766);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "异常");
    EXPECT_EQ(messages[0].second, "奖励发放异常，重启游戏后会正常到账！");
    // The steps after the failure are skipped: no tip, and the dialog stays.
    EXPECT_EQ(TipsSaying("钻石+666"), 0);
    Run(0.5f);
    EXPECT_TRUE(Shown(DLG));
}
