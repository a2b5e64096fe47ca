// What a run leaves behind when it ends: nothing. Drops in the air, the
// star-up call after a devour and a sweep's slide are work of the run, and
// leaving the panel (giving up, taking the result, going back to the start
// screen) ends them.
#include <algorithm>

#include "config/const_cfg.h"
#include "config/the_utils.h"
#include "battleview/eat_eff_sc.h"
#include "platform/image.h"
#include "run/drop_item_sc.h"
#include "run/setting_dlg.h"
#include "run_fixture.h"
#include "screens/choose_up_star_dlg.h"
#include "screens/monster_dlg.h"

namespace {

struct RunEndTest : runtest::RunFixture {
    void GiveUp() { UIMgr::GU<SettingDlg>()->Abandon(); }
    bool StartShown() { return UIMgr::GU<StartPanel>()->node()->activeSelf(); }
    bool StarChoiceOpen() { return UIMgr::GU<ChooseUpStarDlg>()->node()->activeInHierarchy(); }
    int DropsOut() {
        int n = 0;
        for (DropItemSc* d : panel()->mAllFloor->GetComponentsInChildren<DropItemSc>()) n += d != nullptr;
        return n;
    }
    // A run on floor 3 whose monster is the star-giving kind, beaten; the
    // hero holds one monster, at two stars.
    MapPanel* StarGiverBeaten() {
        DevRunEntrySc::BeginNewRun(1);
        save().floorNum = 3;
        save().mapMstDts[0] = {ConstCfg::CMN_MNSTR_ID, 200, 20, 5};
        save().mapMstDts[1] = {5, 210, 22, 6};
        save().gold = 40;
        save().monsterObjIds = {5, 0, 0, 0, 0};
        save().starNums = {2, 0, 0, 0, 0};
        save().cleanMode = 1;
        MapPanel* mp = Enter();
        EXPECT_TRUE(WaitUntil([&] { return BarX() < 0.01f; }, 2));
        return mp;
    }
    bool Devoured() { return monster().currStatus == MonsterStatus::Eeten; }
};

TEST_F(RunEndTest, ADropOfARunGivenUpNeverPaysIntoTheNextRun) {
    NewRun();
    ASSERT_TRUE(FightToEnd());
    ASSERT_EQ(DropsOut(), 1);
    GiveUp();
    EXPECT_EQ(DropsOut(), 0);
    NewRun();
    Wait(2.0f);
    EXPECT_EQ(save().gold, ConstCfg::WISH_GOLD);
    EXPECT_EQ(Label("topUI/gold/goldTxt"), "金币 50");
}

TEST_F(RunEndTest, ADropOfAClearedRunDoesNotPayAfterTheResultIsTaken) {
    DevRunEntrySc::BeginNewRun(1);
    save().floorNum = 20;
    save().mapMstDts[0] = {1, 1, 1, 0};
    save().mapMstDts[1] = {1, 1, 1, 0};
    save().gold = 80;
    Enter();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 5));
    ASSERT_EQ(*Result(), true);
    Wait(0.5f);  // the dialog has scaled in; the drop is still in the air
    ASSERT_TRUE(engine().events().TapNode(UIMgr::GU<PassLvlDlg>()->node()->Find("CloseBtn")));
    ASSERT_TRUE(StartShown());
    Wait(2.0f);
    EXPECT_EQ(save().currDiffNum, 0);
    EXPECT_EQ(save().gold, 0);
}

TEST_F(RunEndTest, GoingBackToTheStartScreenKeepsTheRunAndPaysItsDropAtOnce) {
    // The run goes on later from the record: the kill's gold is the player's.
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    ASSERT_TRUE(Tap("topUI/SettingIco"));
    Wait(0.4f);
    ASSERT_TRUE(engine().events().TapNode(UIMgr::GU<SettingDlg>()->node()->Find("BackBtn")));
    ASSERT_TRUE(StartShown());
    EXPECT_EQ(save().gold, 50 + DropGold(1));
    Wait(2.0f);
    EXPECT_EQ(save().gold, 50 + DropGold(1)) << "paid once";
    Enter();
    Wait(0.5f);
    EXPECT_EQ(mp->gold(), 50 + DropGold(1));
    EXPECT_EQ(DropsOut(), 0);
}

TEST_F(RunEndTest, TheStarUpChoiceOfARunGivenUpNeverOpens) {
    StarGiverBeaten();
    ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
    // The maw has played; the choice is 0.3 s away.
    ASSERT_TRUE(WaitUntil([&] { return Devoured(); }, 2));
    GiveUp();
    Wait(1.0f);
    EXPECT_FALSE(StarChoiceOpen());
    EXPECT_TRUE(StartShown());
    EXPECT_EQ(save().monsterObjIds, TheUtils::EMPTY_LIST);
    EXPECT_EQ(save().starNums, TheUtils::EMPTY_LIST);
}

TEST_F(RunEndTest, ADevourCutShortByGivingUpLeavesNoMawAndNoMonsterBehind) {
    StarGiverBeaten();
    ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
    Wait(0.3f);  // the maw is half open
    GiveUp();
    NewRun();
    Wait(1.0f);
    EXPECT_FLOAT_EQ(panel()->eatEffSc->img->alpha(), 0);
    EXPECT_EQ(monster().currStatus, MonsterStatus::Alive);
    EXPECT_FALSE(StarChoiceOpen());
    EXPECT_EQ(save().monsterObjIds, TheUtils::EMPTY_LIST);
}

TEST_F(RunEndTest, WithNothingLeftToRaiseTheStarUpChoiceStaysShutAndTheBarAnswersAgain) {
    MapPanel* mp = StarGiverBeaten();
    ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
    ASSERT_EQ(save().gold, 10);
    // While the maw plays, the only monster below five stars is discarded
    // (the hero panel's devoured-monster dialog, after its confirmation).
    auto* dlg = UIMgr::GU<MonsterDlg>();
    dlg->PopUp(hero().monsterObjs[0]);
    dlg->del();
    ASSERT_EQ(save().monsterObjIds, TheUtils::EMPTY_LIST);
    ASSERT_TRUE(WaitUntil([&] { return Devoured(); }, 2));
    Wait(0.5f);
    EXPECT_FALSE(StarChoiceOpen());
    const auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "没有吞噬物可升星"), tips.end());
    EXPECT_TRUE(mp->mNextBtn->interactable());
    EXPECT_TRUE(mp->mCleanBtn->interactable());
    // The bar's own tap goes through: nothing lies over it.
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    EXPECT_EQ(save().floorNum, 4);
    EXPECT_EQ(save().gold, 10) << "the devour was paid for; its star is lost";
}

TEST_F(RunEndTest, ASweepSlidingInWhenTheRunIsGivenUpStartsNoFightInTheNextRun) {
    NewRun();
    ASSERT_TRUE(FightToEnd());
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 0.01f; }, 2));
    ASSERT_TRUE(Tap("BattleEndUI/CleanBtn"));
    Wait(0.1f);
    GiveUp();
    NewRun();
    Wait(0.1f);
    hero().hp = hero().currHp = 1000000;
    monster().hp = monster().currHp = 1000000;
    // One chain strikes once per blow (0.8 s with the return); a second
    // one started by the old sweep would strike twice as often.
    runtest::BlowCounter count;
    for (float t = 0; t < 8.0f; t += kStep) {
        engine().Step(kStep);
        count.Sample(hero(), monster());
    }
    EXPECT_GE(count.blows, 7);
    EXPECT_LE(count.blows, 11);
}

}  // namespace
