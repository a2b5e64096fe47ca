// The settings of a run end to end: opened from the run panel's icon, its
// buttons and speed switches tapped as the player would.
#include "run/setting_dlg.h"

#include <nlohmann/json.hpp>

#include "run/pass_lvl_dlg.h"
#include "run/tip_dlg.h"
#include "run_fixture.h"
#include "platform/toggle.h"
#include "screens/start_panel.h"
#include "ui/son_txt_sc.h"

namespace {

using runtest::Plain;

struct SettingTest : runtest::RunFixture {
    // The run is entered as the start screen enters it: leaving it first.
    void SetUp() override {
        RunFixture::SetUp();
        UIMgr::Ins().ClosePanel<StartPanel>();
    }
    SettingDlg* dlg() { return UIMgr::GU<SettingDlg>(); }
    TipDlg* tip() { return UIMgr::GU<TipDlg>(); }
    bool Open() {
        const bool ok = Tap("topUI/SettingIco");
        Wait(0.5f);
        return ok;
    }
    bool TapInDlg(const char* name) { return engine().events().TapNode(dlg()->node()->Find(name)); }
    bool TapInTip(const char* name) { return engine().events().TapNode(tip()->node()->Find(name)); }
    bool StartShown() { return UIMgr::GU<StartPanel>()->node()->activeSelf(); }
    // Steps the clock, counting the blows struck.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            engine().Step(kStep);
            count.Sample(hero(), monster());
        }
    }
    // A fight that lasts: the hero can take it and the monster too.
    MapPanel* LongFight() {
        MapPanel* mp = NewRun();
        Wait(0.1f);
        hero().hp = hero().currHp = 1000000;
        monster().hp = monster().currHp = 1000000;
        return mp;
    }
    runtest::BlowCounter count;
};

TEST_F(SettingTest, TheSettingsHoldTheFightWhileOpenAndReleaseExactlyOneBlow) {
    MapPanel* mp = LongFight();
    Run(1.0f);
    ASSERT_GE(count.blows, 1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(dlg()->diffTxt->text(), "普通难度");
    EXPECT_TRUE(mp->Pause());
    Run(0.5f);  // the blow in flight plays out
    const int held = count.blows;
    const int heroHp = hero().currHp, monsterHp = monster().currHp;
    Run(5.0f);
    EXPECT_EQ(count.blows, held);
    EXPECT_EQ(hero().currHp, heroHp);
    EXPECT_EQ(monster().currHp, monsterHp);
    ASSERT_TRUE(mp->waitToNext);

    ASSERT_TRUE(TapInDlg("CloseBtn"));
    EXPECT_FALSE(mp->Pause());
    Run(0.69f);
    EXPECT_EQ(count.blows, held + 1);
    Run(0.7f);
    EXPECT_LE(count.blows, held + 2);
    EXPECT_FALSE(dlg()->node()->activeSelf());
}

TEST_F(SettingTest, OpeningAndClosingBetweenFightsStartsNoBlow) {
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    Wait(0.5f);
    count.Sample(hero(), monster());
    const int blows = count.blows;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TapInDlg("CloseBtn"));
    Run(3);
    EXPECT_EQ(count.blows, blows);
    EXPECT_FALSE(mp->inBattle());
    EXPECT_NEAR(BarX(), 0, 0.01);
}

TEST_F(SettingTest, TheSpeedSwitchesChooseNormalOrFast) {
    MapPanel* mp = LongFight();
    ASSERT_TRUE(Open());
    auto* normal = dlg()->node()->Find("speedGroup/normalTog");
    auto* fast = dlg()->node()->Find("speedGroup/fastTog");
    EXPECT_EQ(Plain(normal->GetComponentInChildren<vl::Text>()->text()), "正常");
    EXPECT_EQ(Plain(fast->GetComponentInChildren<vl::Text>()->text()), "快进");
    EXPECT_TRUE(normal->GetComponent<vl::Toggle>()->isOn());
    ASSERT_TRUE(engine().events().TapNode(fast));
    EXPECT_EQ(mp->timeScale, 4);
    EXPECT_FLOAT_EQ(timeScale(), 4) << "the fight in progress speeds up at once";
    ASSERT_TRUE(engine().events().TapNode(normal));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    ASSERT_TRUE(engine().events().TapNode(fast));
    ASSERT_TRUE(TapInDlg("CloseBtn"));
    Wait(0.5f);
    // The choice stays for the next opening.
    ASSERT_TRUE(Open());
    EXPECT_TRUE(fast->GetComponent<vl::Toggle>()->isOn());
    EXPECT_EQ(mp->timeScale, 4);
}

TEST_F(SettingTest, BackRefusesDuringAFightAndBetweenFightsKeepsTheRunForLater) {
    MapPanel* mp = LongFight();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TapInDlg("BackBtn"));
    EXPECT_EQ(Tips(), std::vector<std::string>{"战斗中无法退出"});
    Wait(0.5f);
    EXPECT_TRUE(dlg()->node()->activeSelf());
    EXPECT_TRUE(mp->node()->activeSelf());
    EXPECT_FALSE(StartShown());
    ASSERT_TRUE(TapInDlg("CloseBtn"));
    Wait(0.5f);

    monster().currHp = 1;
    ASSERT_TRUE(WaitUntil([&] { return !mp->inBattle(); }, 5));
    Wait(2.5f);
    const auto kept = save().ToJson();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TapInDlg("BackBtn"));
    EXPECT_FALSE(dlg()->node()->activeSelf()) << "gone at once, without shrinking";
    EXPECT_FALSE(mp->node()->activeSelf());
    ASSERT_TRUE(StartShown());
    EXPECT_EQ(save().ToJson(), kept);
    auto* start = UIMgr::GU<StartPanel>()->node()->Find("startGameBtn")->GetComponent<SonTxtSc>();
    EXPECT_EQ(start->Txt->text(), "继续游戏\n(普通难度)");

    // Continued: the same floor, its monster beaten, the choices back.
    Enter();
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 0.01f; }, 2));
    EXPECT_EQ(save().floorNum, 1);
    EXPECT_FALSE(mp->Pause()) << "entering the run releases the hold";
    EXPECT_TRUE(Tap("BattleEndUI/NextBtn"));
}

TEST_F(SettingTest, AbandonAsksFirstAndCancellingChangesNothing) {
    MapPanel* mp = LongFight();
    save().diamond = 33;
    const auto before = save().ToJson();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TapInDlg("AbandonBtn"));
    Wait(0.5f);
    EXPECT_EQ(tip()->mTitleTxt->text(), "放弃");
    EXPECT_EQ(tip()->mContentTxt->text(), "是否放弃本局游戏？");
    EXPECT_EQ(tip()->closeTxt->text(), "取消");
    ASSERT_TRUE(TapInTip("CloseBtn"));
    Wait(0.5f);
    EXPECT_FALSE(tip()->node()->activeSelf());
    EXPECT_TRUE(dlg()->node()->activeSelf());
    EXPECT_TRUE(mp->node()->activeSelf());
    EXPECT_EQ(save().ToJson(), before);
    EXPECT_TRUE(mp->inBattle());
}

TEST_F(SettingTest, AbandoningMidFightEndsTheRunWithoutReward) {
    // Abandoned at fast speed while the monster's blow, which fells the
    // hero, is in flight: nothing of the fight may follow the run out.
    MapPanel* mp = NewRun();
    Wait(0.1f);
    save().monsterObjIds = {3, 0, 0, 0, 0};
    save().diamond = 33;
    monster().hp = monster().currHp = 1000000;
    ASSERT_TRUE(WaitUntil([&] { return monster().haveAtked; }, 3));
    hero().currHp = 1;
    hero().dodgeRate = 0;
    ASSERT_TRUE(Tap("topUI/SettingIco"));
    engine().Step(kStep);
    ASSERT_TRUE(engine().events().TapNode(dlg()->node()->Find("speedGroup/fastTog")));
    ASSERT_FLOAT_EQ(timeScale(), 4);
    ASSERT_TRUE(TapInDlg("AbandonBtn"));
    engine().Step(kStep);
    ASSERT_TRUE(TapInTip("OkBtn"));
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(mp->node()->activeSelf());
    EXPECT_FALSE(dlg()->node()->activeSelf());
    EXPECT_EQ(save().currDiffNum, 0);
    EXPECT_EQ(save().monsterObjIds, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(save().gold, 0);
    EXPECT_EQ(save().diamond, 33);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    Wait(5);
    EXPECT_FALSE(Result()) << "no result for an abandoned run";
    EXPECT_FALSE(tip()->node()->activeSelf());
    EXPECT_TRUE(StartShown());
}

TEST_F(SettingTest, ABlowStillOnItsWayWhenTheRunIsGivenUpNeverLands) {
    // The hero has lunged; its blow lands 0.06 s later and would fell the
    // monster (and pay the floor's drop). The run is given up in between.
    MapPanel* mp = NewRun();
    Wait(0.1f);
    ASSERT_TRUE(WaitUntil([&] { return hero().haveAtked; }, 3));
    monster().currHp = 1;
    UIMgr::GU<SettingDlg>()->Abandon();
    EXPECT_FALSE(mp->node()->activeSelf());
    Wait(2);
    EXPECT_FALSE(vl::Log::Contains("EveryFloorMonster")) << "nothing read the floor of the ended run";
    EXPECT_EQ(monster().currHp, 1);
    EXPECT_EQ(save().gold, 0);
    EXPECT_FALSE(Result());
    EXPECT_TRUE(StartShown());
}

TEST_F(SettingTest, ARunEnteredAgainWhileABlowOfTheOldOnePlaysOutRunsOneChainOfBlows) {
    // The hero lunges, the run is given up and a new one entered at once:
    // the old blow plays out 0.8 s after its lunge, inside the new fight.
    LongFight();
    ASSERT_TRUE(WaitUntil([&] { return hero().haveAtked; }, 3));
    Wait(0.1f);
    UIMgr::GU<SettingDlg>()->Abandon();
    NewRun();
    Wait(0.1f);
    hero().hp = hero().currHp = 1000000;
    monster().hp = monster().currHp = 1000000;
    // One chain strikes at most once per blow's length (0.8 s with the
    // return); a second one beside it would strike twice as often.
    Run(8.0f);
    EXPECT_GE(count.blows, 7);
    EXPECT_LE(count.blows, 11);
}

TEST_F(SettingTest, ADescentUnderWayStopsWithTheRun) {
    // Going on from a won floor, the run is given up while the floors fall;
    // then left on the start screen, or a new run entered at once. The old
    // descent must neither number floors of the ended run (its difficulty is
    // gone) nor move the floors of the new one.
    for (bool enterAgain : {false, true}) {
        SCOPED_TRACE(enterAgain ? "a new run entered at once" : "back on the start screen");
        NewRun();
        ASSERT_TRUE(FightToEnd());
        ASSERT_EQ(monster().currHp, 0) << "the hero should win the first floor";
        Wait(0.5f);
        ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
        Wait(FloorSc::JUMP_TIME + 0.1f);
        vl::Log::Clear();
        UIMgr::GU<SettingDlg>()->Abandon();
        if (enterAgain) NewRun();
        Wait(3);
        for (const vl::Log::Entry& e : vl::Log::Recent()) EXPECT_FALSE(e.error) << e.text;
        if (enterAgain) {
            MapPanel* mp = panel();
            EXPECT_NEAR(mp->mAllFloor->localPosition().y, 0, 0.01);
            EXPECT_EQ(mp->currFloorSc->orderNum, 1);
            EXPECT_NEAR(mp->currFloorSc->node()->position().y, mp->firstFloorP.y, 0.01);
            UIMgr::GU<SettingDlg>()->Abandon();
            Wait(1);
        } else {
            EXPECT_TRUE(StartShown());
        }
    }
}

}  // namespace
