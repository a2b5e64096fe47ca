// The result of a run end to end: floor 20 cleared or the hero fallen, the
// dialog read as the player sees it, the diamonds taken by a tap.
#include "run/pass_lvl_dlg.h"

#include "ads/ad_mgr.h"
#include "config/the_utils.h"
#include "platform/simulated_reward_video_sdk.h"
#include "run_fixture.h"
#include "screens/start_panel.h"

namespace {

struct ResultTest : runtest::RunFixture {
    PassLvlDlg* dlg() { return UIMgr::GU<PassLvlDlg>(); }
    std::string Txt(const char* name) { return dlg()->node()->Find(name)->GetComponent<vl::Text>()->text(); }
    bool Shown(const char* name) { return dlg()->node()->Find(name)->activeSelf(); }
    bool TapInDlg(const char* name) { return engine().events().TapNode(dlg()->node()->Find(name)); }

    // A run at `diff` standing on `floor`, its monster as given; the
    // floor's monster already beaten when `won`.
    void RunOn(int diff, int floor, std::vector<int> monster, bool won) {
        DevRunEntrySc::BeginNewRun(diff);
        save().floorNum = floor;
        save().mapMstDts[0] = monster;
        save().mapMstDts[1] = monster;
        save().cleanMode = won ? 1 : 0;
        save().gold = 120;
        save().monsterObjIds = {3, 0, 0, 0, 0};
        save().starNums = {2, 0, 0, 0, 0};
    }
    static std::vector<int> Giant() { return {20, 999999, 999999, 999999}; }
};

TEST_F(ResultTest, ClearingFloorTwentyPaysByDifficultyAndOpensTheNext) {
    struct Case {
        int diff, passBefore, pays, passAfter;
        const char* name;
    };
    for (Case c : {Case{1, 0, 250, 1, "普通难度"}, Case{2, 1, 340, 2, "困难难度"}, Case{3, 1, 450, 3, "地狱难度"},
                   Case{1, 3, 250, 3, "普通难度"}}) {
        SCOPED_TRACE(c.diff * 10 + c.passBefore);
        TearDown();
        SetUp();
        save().passDiffNum = c.passBefore;
        save().diamond = 7;
        RunOn(c.diff, 20, {5, 900, 90, 40}, true);
        Enter();
        ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 2));
        Wait(0.5f);
        EXPECT_EQ(Txt("titleTxt"), "恭喜通关");
        EXPECT_EQ(Txt("succContentTxt"), std::string("恭喜通过：") + c.name);
        EXPECT_FALSE(Shown("failContentTxt"));
        EXPECT_FALSE(Shown("reviveBtn"));
        EXPECT_TRUE(Shown("doubleBtn"));
        EXPECT_EQ(Txt("diamondNum"), std::to_string(c.pays));
        EXPECT_EQ(save().passDiffNum, c.passAfter) << "raised as the dialog opens";
        EXPECT_EQ(save().diamond, 7) << "nothing is paid before the tap";

        ASSERT_TRUE(TapInDlg("CloseBtn"));
        TapInDlg("CloseBtn");  // again, while it shrinks away
        Wait(0.5f);
        TapInDlg("CloseBtn");
        EXPECT_EQ(save().diamond, 7 + c.pays);
        EXPECT_EQ(Tips(), std::vector<std::string>{"钻石+" + std::to_string(c.pays)});
        EXPECT_FALSE(dlg()->node()->activeSelf());
        EXPECT_FALSE(panel()->node()->activeSelf());
        EXPECT_TRUE(UIMgr::GU<StartPanel>()->node()->activeSelf());
        // The run's fields are reset; what the player owns stays.
        EXPECT_EQ(save().currDiffNum, 0);
        EXPECT_EQ(save().floorNum, 0);
        EXPECT_EQ(save().gold, 0);
        EXPECT_EQ(save().monsterObjIds, TheUtils::EMPTY_LIST);
        EXPECT_EQ(save().starNums, TheUtils::EMPTY_LIST);
        EXPECT_TRUE(save().mapMstDts[0].empty() && save().mapMstDts[1].empty());
        EXPECT_EQ(save().passDiffNum, c.passAfter);
    }
    // The payment was written to the record at once.
    const int diamonds = save().diamond;
    Reboot();
    EXPECT_EQ(save().diamond, diamonds);
    EXPECT_EQ(save().currDiffNum, 0);
}

// 2147483600 diamonds and a result of 204 overflowed; now the balance stops
// at the largest int, in memory and on disk.
TEST_F(ResultTest, APaymentStopsAtTheLargestBalance) {
    save().diamond = 2147483600;
    RunOn(3, 20, {5, 900, 90, 40}, true);
    Enter();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 2));
    Wait(0.5f);
    ASSERT_TRUE(TapInDlg("CloseBtn"));
    Wait(0.5f);
    EXPECT_EQ(save().diamond, 2147483647);
    EXPECT_EQ(nlohmann::json::parse(*vl::SaveStore::Current().Read("save"))["diamond"], 2147483647);
}

TEST_F(ResultTest, DyingPaysByTheFloorReached) {
    struct Case {
        int diff, floor, pays;
    };
    for (Case c : {Case{2, 7, 84}, Case{1, 1, 10}, Case{3, 12, 180}}) {
        SCOPED_TRACE(c.floor);
        TearDown();
        SetUp();
        save().diamond = 0;
        save().passDiffNum = 0;
        RunOn(c.diff, c.floor, Giant(), false);
        MapPanel* mp = Enter();
        ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 5));
        EXPECT_FALSE(mp->inBattle());
        EXPECT_FLOAT_EQ(timeScale(), 1);
        Wait(0.5f);
        EXPECT_EQ(Txt("titleTxt"), "你挂了");
        EXPECT_EQ(Txt("failContentTxt"), "本次挑战抵达：第" + std::to_string(c.floor) + "层");
        EXPECT_FALSE(Shown("succContentTxt"));
        EXPECT_TRUE(Shown("reviveBtn"));
        EXPECT_EQ(Txt("diamondNum"), std::to_string(c.pays));
        EXPECT_EQ(save().passDiffNum, 0);
        ASSERT_TRUE(TapInDlg("CloseBtn"));
        EXPECT_EQ(save().diamond, c.pays);
        EXPECT_EQ(save().currDiffNum, 0);
    }
}

TEST_F(ResultTest, ARevivedHeroFightsTheSameMonsterAgainAndMayFallAgain) {
    RunOn(2, 7, Giant(), false);
    MapPanel* mp = Enter();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 5));
    const std::vector<int> same = monster().getSaveDt();
    ASSERT_LE(hero().currHp, 0);
    mp->Revive();
    EXPECT_EQ(Tips().back(), "复活成功");
    EXPECT_TRUE(mp->inBattle());
    EXPECT_EQ(hero().currHp, hero().hp);
    EXPECT_EQ(monster().currHp, monster().hp);
    EXPECT_EQ(monster().getSaveDt(), same);
    EXPECT_EQ(save().floorNum, 7);
    EXPECT_EQ(mp->currRoundUnits.front(), &hero()) << "the hero strikes first";
    // The second death offers the revive again.
    dlg()->OnExit();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 5));
    EXPECT_EQ(Result(), false);
    EXPECT_TRUE(Shown("reviveBtn"));
}

// The same, with the simulated ad network made fast: loads in a millisecond
// or two, 1.5 s videos.
struct ResultVideoTest : ResultTest {
    using Sim = vl::SimulatedRewardVideoSdk;
    static constexpr float kVideo = 1.5f;

    GameLinks Links() override {
        GameLinks links = ResultTest::Links();
        links.adSdk = [](vl::Engine& e, const AdSettings& s) {
            Sim::Options o = s.simulated;
            o.loadMsMin = 0;
            o.loadMsMax = 2;
            o.videoSeconds = kVideo;
            o.seed = 4;
            return std::make_unique<Sim>(e, o);
        };
        return links;
    }
    Sim* sim() { return dynamic_cast<Sim*>(AdMgr::Ins().sdk()); }
    // What the network has to say, then what it queued for the main thread.
    void Pump() {
        for (int i = 0; i < 8 && !HasFailure(); ++i) {
            ASSERT_TRUE(sim()->WaitUntilIdle());
            if (engine().dispatcher().Empty()) return;
            engine().Step(0);
        }
    }
    // The first video is asked for 2 s after start-up.
    void VideoReady() {
        Wait(AdMgr::FIRST_LOAD_DELAY + 0.1f);
        Pump();
        ASSERT_TRUE(AdMgr::Ins().rewardVideo->rewardVideoAdLoadSuccess);
    }
    vl::Node* VideoLayer() { return engine().root()->Find(Sim::kLayerName); }
    // Plays the video to its end (the reward comes in both of the network's forms).
    void Watch() {
        ASSERT_TRUE(VideoLayer() && VideoLayer()->activeInHierarchy());
        Wait(kVideo + 0.05f);
        Pump();
    }
    void CloseVideo() {
        ASSERT_TRUE(engine().events().TapNode(VideoLayer()->Find(Sim::kCloseBtnName)));
        Pump();
    }
};

TEST_F(ResultVideoTest, DoublingPaysTwiceTheDiamondsOnceTheRewardArrives) {
    save().diamond = 5;
    RunOn(1, 20, {5, 900, 90, 40}, true);
    Enter();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 2));
    Wait(0.5f);
    // No video yet: the dialog stays with its choices and pays nothing.
    ASSERT_TRUE(TapInDlg("doubleBtn"));
    EXPECT_EQ(Tips().back(), "广告还没准备好");
    EXPECT_EQ(save().diamond, 5);
    VideoReady();
    ASSERT_TRUE(dlg()->node()->activeSelf());

    ASSERT_TRUE(TapInDlg("doubleBtn"));
    Wait(0.5f);
    EXPECT_EQ(save().diamond, 5) << "nothing before the reward";
    EXPECT_TRUE(dlg()->node()->activeSelf());
    Watch();
    EXPECT_EQ(save().diamond, 5 + 500);
    EXPECT_EQ(Tips().back(), "钻石+500");
    EXPECT_EQ(save().currDiffNum, 0);
    EXPECT_TRUE(UIMgr::GU<StartPanel>()->node()->activeSelf());
    CloseVideo();
    TapInDlg("CloseBtn");  // the dialog on its way out
    Wait(1);
    EXPECT_FALSE(dlg()->node()->activeSelf());
    EXPECT_EQ(save().diamond, 505);
    Reboot();
    EXPECT_EQ(save().diamond, 505) << "written with the payment";
}

TEST_F(ResultVideoTest, AWatchedReviveFightsAgainAtFullHp) {
    RunOn(2, 7, Giant(), false);
    MapPanel* mp = Enter();
    VideoReady();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 5));
    const std::vector<int> same = monster().getSaveDt();
    ASSERT_TRUE(TapInDlg("reviveBtn"));
    EXPECT_FALSE(mp->inBattle());
    Watch();
    EXPECT_EQ(Tips().back(), "复活成功");
    EXPECT_TRUE(mp->inBattle());
    EXPECT_EQ(hero().currHp, hero().hp);
    EXPECT_EQ(monster().currHp, monster().hp);
    EXPECT_EQ(monster().getSaveDt(), same);
    EXPECT_EQ(save().diamond, 0) << "a revive pays nothing";
    EXPECT_EQ(save().currDiffNum, 2);
    CloseVideo();
    // The giant wins again: the result comes back with its revive.
    ASSERT_TRUE(WaitUntil([&] { return !mp->inBattle(); }, 10));
    Wait(0.5f);
    EXPECT_EQ(Result(), false);
    EXPECT_EQ(Txt("diamondNum"), "84");
}

}  // namespace

namespace {

TEST_F(ResultTest, TheResultSaysWhatTheRunCameToAndCountsItsDiamondsUp) {
    // A fresh run: beaten on floor 1 once, then killed by a giant on floor 2.
    MapPanel* mp = NewRun(1);
    ASSERT_TRUE(FightToEnd());
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    Wait(1.5f);
    monster().hp = monster().currHp = 999999;
    monster().atkPoint = 999999;
    save().monsterObjIds = {3, 7, 0, 0, 0};
    save().starNums = {2, 5, 0, 0, 0};
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 10));
    ASSERT_FALSE(mp->inBattle());
    const int pays = dlg()->doNum;
    Wait(0.2f);
    const int midway = std::stoi(Txt("diamondNum"));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, pays);
    Wait(0.3f);
    EXPECT_EQ(Txt("diamondNum"), std::to_string(pays));

    const std::string summary = runtest::Plain(Txt("summaryTxt"));
    const MonsterConfig* a = CfgMgr::Ins().monsterConfigs.Find(3);
    const MonsterConfig* b = CfgMgr::Ins().monsterConfigs.Find(7);
    EXPECT_EQ(summary, "本局吞噬：" + a->mName + "★2  " + b->mName + "★5\n抵达第2层 · 击败1只怪物");
}

}  // namespace
