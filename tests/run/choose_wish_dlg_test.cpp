// Wishes end to end: a floor's first kill shows the pool, the offer is taken
// through taps in the real dialog, and the floor's monster group is read
// straight from the loaded tables.
#include "run/choose_wish_dlg.h"

#include "config/const_cfg.h"
#include "run/setting_dlg.h"
#include "run/wish_cell_sc.h"
#include "run_fixture.h"
#include "screens/start_panel.h"
#include "ui/q_scroll_list_sc.h"

namespace {

using runtest::Plain;

constexpr int kWishFloor = 5;  // normal's first floor with a wish pool

// The helpers edit the loaded tables in place through CfgMgr, so each test calls GroupOf and
// PoolOffers before it taps the pool. The accessors look everything up again on each call, so they
// keep working after a test runs TearDown and SetUp by hand.
struct WishTest : runtest::RunFixture {
    ChooseWishDlg* dlg() { return UIMgr::GU<ChooseWishDlg>(); }
    int monsterGroupId() { return CfgMgr::Ins().GetFloorCfg(kWishFloor).randomId; }
    // Returned by reference so that GroupOf can replace the loaded group itself; at() throws if
    // the floor names a group the tables lack.
    std::vector<RandomCell>& monsterGroup() { return CfgMgr::Ins().randomGroups.at(monsterGroupId()); }
    // A copy, so a test can keep the shares from before a wish and compare them with the group
    // later.
    std::vector<float> probs() {
        std::vector<float> out;
        for (const RandomCell& c : monsterGroup()) out.push_back(c.probility);
        return out;
    }
    // The floor's monster group becomes these kinds, each as likely.
    void GroupOf(const std::vector<int>& kinds) {
        std::vector<RandomCell> cells;
        for (int k : kinds) {
            RandomCell c;
            c.randomId = monsterGroupId();
            c.randomType = static_cast<int>(RandomType::Probility);
            c.randomRes = k;
            // Five kinds get 0.2 each and four get 0.25. An empty list gives an empty group and
            // never reaches the division.
            c.probility = 1.0f / static_cast<float>(kinds.size());
            cells.push_back(c);
        }
        monsterGroup() = cells;
    }
    // Every wish the pool draws is `wishId`.
    void PoolOffers(int wishId) {
        const int group = CfgMgr::Ins().GetFloorCfg(kWishFloor).wishRdId;
        RandomCell c;
        c.randomId = group;
        c.randomType = static_cast<int>(RandomType::All);
        c.randomRes = wishId;
        // The group is left with this one cell, so both cells of the dialog show the same wish.
        CfgMgr::Ins().randomGroups.at(group) = {c};
    }
    // A run on the wish floor whose monster falls to the first blow: the
    // first kill shows the pool; the drop has paid when this returns.
    MapPanel* WonTheWishFloor() {
        // The new run comes first and the record is then changed by hand, all before Enter() puts
        // the panel on it. The second number of a monster's entry is its hp: the floor's monster
        // has 1 and falls at once, the next floor's has 60.
        DevRunEntrySc::BeginNewRun(1);
        save().floorNum = kWishFloor;
        save().mapMstDts[0] = {1, 1, 1, 0};
        save().mapMstDts[1] = {2, 60, 5, 1};
        save().gold = 0;
        MapPanel* mp = Enter();
        EXPECT_TRUE(FightToEnd());
        // Longer than the drop's delay after the last blow, so gold read by a caller no longer
        // changes by itself.
        Wait(2.5f);
        EXPECT_TRUE(pool()->activeSelf()) << "the first kill shows the pool";
        return mp;
    }
    vl::Node* pool() { return panel()->currFloorSc->wishPool->node(); }
    bool TapPool() { return engine().events().TapNode(pool()); }
    bool TapInDlg(const std::string& path) { return engine().events().TapNode(dlg()->node()->Find(path)); }
    std::vector<std::string> OfferedNames() {
        std::vector<std::string> out;
        for (CellSc* c : dlg()->chooseList->viewList)
            out.push_back(Plain(dynamic_cast<WishCellSc*>(c)->nameTxt->text()));
        return out;
    }
    bool ChooseFirst() {
        return engine().events().TapNode(dlg()->chooseList->viewList.at(0)->node()->Find("chooseBtn"));
    }
    std::string SweepTitle() { return panel()->cleanTitleTxt->text(); }
};

// The sizes are compared first because a failed ASSERT leaves this helper, which keeps the index
// inside both lists. It does not end the calling test.
void ExpectProbs(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "cell " << i;
}

TEST_F(WishTest, AChosenWishReweightsTheFloorsGroupUntilTheHeroDescends) {
    struct Case {
        float p;
        std::vector<int> kinds;
        std::vector<float> wished;
    };
    // The wished share is divided by four in both cases: 0.6 / 4 = 0.15 and 0.5 / 4 = 0.125. The
    // other kinds split what is left of 1, which is 0.4 for one kind or 0.25 each for two. The
    // second group therefore sums to 0.75.
    const std::vector<Case> cases = {
        // Kinds 1 to 4 share 0.6; kind 5 keeps the rest.
        {0.6f, {1, 2, 3, 4, 5}, {0.15f, 0.15f, 0.15f, 0.15f, 0.4f}},
        // Kinds 3 and 4 are missing: their share goes to nobody.
        {0.5f, {1, 2, 5, 6}, {0.125f, 0.125f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        // Each case gets a fixture of its own, so no wish or run carries over from the one before.
        TearDown();
        SetUp();
        MapPanel* mp = WonTheWishFloor();
        GroupOf(c.kinds);
        // Taken after GroupOf, so it holds the equal shares that must come back when the hero
        // descends.
        const std::vector<float> before = probs();
        WishConfig& wish = CfgMgr::Ins().wishConfigs.at(1);
        wish.probility = c.p;
        PoolOffers(1);

        ASSERT_TRUE(TapPool());
        Wait(0.5f);
        EXPECT_EQ(OfferedNames(), (std::vector<std::string>{wish.wName, wish.wName}));
        EXPECT_EQ(dlg()->chooseList->viewList[0]->node()->Find("tip")->GetComponent<vl::Text>()->text(), wish.tip);
        ASSERT_TRUE(ChooseFirst());
        EXPECT_EQ(save().wishId, 1);
        ExpectProbs(probs(), c.wished);
        EXPECT_EQ(SweepTitle(), wish.wName);
        EXPECT_EQ(Tips(), std::vector<std::string>{"开启：" + wish.wName});
        // The pool and the dialog's list are cleared by the choice itself; the dialog's node goes
        // inactive only after the wait that follows.
        EXPECT_FALSE(pool()->activeSelf());
        EXPECT_TRUE(dlg()->wList.empty());
        Wait(0.5f);
        EXPECT_FALSE(dlg()->node()->activeSelf());

        ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
        // Checked with no wait after the tap: the old shares, the button's title and the saved
        // wish are all back before the next fight starts.
        ExpectProbs(probs(), before);
        EXPECT_EQ(SweepTitle(), MapPanel::CLEAN_BTN_TXT);
        EXPECT_EQ(save().wishId, 0);
        ASSERT_TRUE(WaitUntil([&] { return mp->inBattle(); }, 3));
        EXPECT_EQ(mp->currFloorSc->orderNum, kWishFloor + 1);
    }
}

TEST_F(WishTest, ComingBackToTheRunWhileTheAppRunsLeavesTheWishAsItWas) {
    WonTheWishFloor();
    GroupOf({1, 2, 5, 6});
    CfgMgr::Ins().wishConfigs.at(1).probility = 0.5f;
    PoolOffers(1);
    ASSERT_TRUE(TapPool());
    Wait(0.5f);
    ASSERT_TRUE(ChooseFirst());
    Wait(0.5f);

    // To the start screen between fights, and straight back into the run.
    ASSERT_TRUE(Tap("topUI/SettingIco"));
    Wait(0.5f);
    ASSERT_TRUE(engine().events().TapNode(UIMgr::GU<SettingDlg>()->node()->Find("BackBtn")));
    ASSERT_TRUE(UIMgr::GU<StartPanel>()->node()->activeSelf());
    Enter();
    Wait(0.5f);
    ASSERT_EQ(save().wishId, 1);
    // Kinds 1 and 2 keep 0.5 / 4 = 0.125 each, and kinds 5 and 6 keep half of the other 0.5.
    ExpectProbs(probs(), {0.125f, 0.125f, 0.25f, 0.25f});
    EXPECT_EQ(SweepTitle(), CfgMgr::Ins().wishConfigs.at(1).wName);

    // The bar has to slide in again after the panel is entered before its button is tapped.
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 1; }, 2));
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    ExpectProbs(probs(), {0.25f, 0.25f, 0.25f, 0.25f});
}

TEST_F(WishTest, WishingForDevouredKindsWithNoneDevouredOnlyTakesThePool) {
    WonTheWishFloor();
    // The case rests on the hero holding nothing, so this is checked before the wish is taken.
    ASSERT_EQ(hero().monsterObjNum(), 0);
    const std::vector<float> before = probs();
    PoolOffers(6);
    ASSERT_TRUE(TapPool());
    Wait(0.5f);
    ASSERT_TRUE(ChooseFirst());
    ExpectProbs(probs(), before);
    EXPECT_EQ(SweepTitle(), MapPanel::CLEAN_BTN_TXT);
    EXPECT_EQ(Tips(), std::vector<std::string>{});
    EXPECT_FALSE(pool()->activeSelf());
    // It ends with the floor all the same: nothing of it reaches a later floor.
    Wait(0.5f);
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    EXPECT_EQ(save().wishId, 0);
}

TEST_F(WishTest, ExchangingPaysFiftyGoldOnceAndStartsNoWish) {
    WonTheWishFloor();
    // Read after the drop has paid, so the exchange is the one thing that can change it below.
    const int gold = save().gold;
    const std::vector<float> before = probs();
    ASSERT_TRUE(TapPool());
    Wait(0.5f);
    EXPECT_EQ(Plain(dlg()->node()->Find("exchangeBtn/Txt")->GetComponent<vl::Text>()->text()), "兑换 50金币");
    ASSERT_TRUE(TapInDlg("exchangeBtn"));
    // The result is ignored on purpose: the tap may land or not, but the gold and the single tip
    // below must show one payment.
    TapInDlg("exchangeBtn");  // again, while the dialog shrinks away
    EXPECT_EQ(save().gold, gold + ConstCfg::WISH_GOLD);
    // The label is held to a literal 50, so a changed WISH_GOLD fails here even though the line
    // above would follow it.
    EXPECT_EQ(Label("topUI/gold/goldTxt"), "金币 " + std::to_string(gold + 50));
    EXPECT_EQ(Tips(), std::vector<std::string>{"金币+50"});
    EXPECT_EQ(save().wishId, 0);
    EXPECT_EQ(SweepTitle(), MapPanel::CLEAN_BTN_TXT);
    ExpectProbs(probs(), before);
    EXPECT_FALSE(pool()->activeSelf());
}

TEST_F(WishTest, AnOfferClosedWithoutAChoiceIsTheSameWhenReopened) {
    WonTheWishFloor();
    ASSERT_TRUE(TapPool());
    Wait(0.5f);
    const std::vector<std::string> offer = OfferedNames();
    ASSERT_EQ(offer.size(), 2u);
    ASSERT_TRUE(TapInDlg("CloseBtn"));
    Wait(0.5f);
    EXPECT_FALSE(dlg()->node()->activeSelf());
    EXPECT_TRUE(pool()->activeSelf()) << "the pool stays until the offer is taken";
    EXPECT_EQ(save().wishId, 0);
    // Reopened several times because a fresh draw could match the first offer once by chance.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapPool());
        Wait(0.5f);
        EXPECT_EQ(OfferedNames(), offer);
        ASSERT_TRUE(TapInDlg("CloseBtn"));
        Wait(0.5f);
    }
}

}  // namespace
