/*
 * Drives the talent screen by taps in the booted game, then compares the cells' labels, colours
 * and buttons with the levels in memory and the stored record. A test first shapes the save with
 * Prepare, then calls Boot and Open; Cell works only after Open, which sets the panel pointer it
 * reads. Cells, talLvls and talentCfgObjs share one index, so Cell(3) shows the level in
 * talLvls[3].
 */
#include "screens/talent_panel.h"

#include "screens/talent_cell_sc.h"
#include "screens_fixture.h"

namespace {

struct TalentTest : ScreensTest {
    TalentPanel* panel = nullptr;

    // The panel is looked up only after half a second of running, and afresh on each call, so a
    // test can close the screen and open it again.
    void Open() {
        Tap(std::string(START) + "/giftBtn");
        Run(0.5f);
        panel = UIMgr::GU<TalentPanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->talentList->viewList.size(), 4u);
    }
    // An index past the four cells throws from at(), and an entry of another type gives null.
    TalentCellSc* Cell(int i) const { return dynamic_cast<TalentCellSc*>(panel->talentList->viewList.at(i)); }
    // Reads the node's own switch, and a missing node counts as off.
    static bool On(const vl::Node* n) { return n && n->activeSelf(); }
};

}  // namespace

// The first talent of the shipped table: 坚韧之躯, "最大生命 +%", 6%..45%, 60..500 diamonds.
TEST_F(TalentTest, EachLevelShowsItsLines) {
    struct Case {
        int lvl;
        std::string name, tip, price;
    };
    // Each tip pairs what the level gives with what the next one would: level 2 shows 12% now, 20%
    // next and the price of that step, 200. Level 0 has no current line and level 5 no next line
    // or price, yet the blank lines stay.
    const Case cases[] = {
        {0, "坚韧之躯 Lv.0", "\n\n\n下一级：最大生命 +6%", "60"},
        {1, "坚韧之躯 Lv.1", "最大生命 +6%\n\n\n下一级：最大生命 +12%", "120"},
        {2, "<color=#00B41C>坚韧之躯 Lv.2</color>", "最大生命 +12%\n\n\n下一级：最大生命 +20%", "200"},
        {4, "<color=#D60CFF>坚韧之躯 Lv.4</color>", "最大生命 +30%\n\n\n下一级：最大生命 +45%", "500"},
        {5, "<color=#E78802>坚韧之躯 Lv.5</color>", "最大生命 +45%\n\n\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvl);
        Prepare([&](SaveData& s) { s.talLvls = {c.lvl, 0, 0, 0}; });
        Boot();
        Open();
        TalentCellSc* cell = Cell(0);
        EXPECT_EQ(cell->tName->text(), c.name);
        EXPECT_EQ(cell->tip->text(), c.tip);
        EXPECT_EQ(cell->price->text(), c.price);
        // Level 5 is the last, so the button and the diamond icon give way to the maxTxt node.
        const bool top = c.lvl == 5;
        EXPECT_EQ(On(cell->lvlUpBtn), !top);
        EXPECT_EQ(On(cell->diamondIco->node()), !top);
        EXPECT_EQ(On(cell->maxTxt), top);
    }
}

TEST_F(TalentTest, BuyingWithExactlyThePriceRaisesTheLevelAndSaves) {
    Prepare([](SaveData& s) {
        s.diamond = 60;
        // The second talent starts at 2 so that the stored {1, 2, 0, 0} proves a purchase changes
        // just its own entry.
        s.talLvls = {0, 2, 0, 0};
    });
    Boot();
    Open();
    const vl::Color gold = *vl::Color::FromHtml("#E7B84A"), warning = *vl::Color::FromHtml("#FF6B5E");
    EXPECT_EQ(Cell(0)->price->color(), gold) << "60 diamonds cover the 60 of the first level";
    Tap(Cell(0)->lvlUpBtn);
    // Every price is out of reach now, the other cells' too.
    EXPECT_EQ(Cell(0)->price->color(), warning);
    EXPECT_EQ(Cell(2)->price->color(), warning);
    EXPECT_EQ(SaveData::Ins().diamond, 0);
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs[0]->lvl(), 1);
    EXPECT_DOUBLE_EQ(CfgMgr::Ins().talentCfgObjs[0]->currNum, 0.06);
    EXPECT_EQ(Cell(0)->tName->text(), "坚韧之躯 Lv.1");
    EXPECT_EQ(Cell(0)->price->text(), "120");
    // The test never saves by itself, so finding the new level here shows that the purchase wrote
    // the record.
    EXPECT_EQ(Stored()["talLvls"], nlohmann::json::array({1, 2, 0, 0}));
    EXPECT_EQ(Stored()["diamond"], 0);
    EXPECT_EQ(TextAt("Canvas/UINormal/TalentPanel/titleBar/diamond"), "0");

    // Not enough for the next step: refused, nothing changes.
    Tap(Cell(0)->lvlUpBtn);
    EXPECT_EQ(TipsSaying("钻石不足"), 1);
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs[0]->lvl(), 1);
    EXPECT_EQ(Stored()["talLvls"], nlohmann::json::array({1, 2, 0, 0}));
}

TEST_F(TalentTest, TheLastLevelCanBeBoughtAndThenTheButtonGoes) {
    Prepare([](SaveData& s) {
        s.diamond = 1000;
        s.talLvls = {0, 0, 0, 4};
    });
    Boot();
    Open();
    Tap(Cell(3)->lvlUpBtn);
    EXPECT_EQ(SaveData::Ins().diamond, 1000 - 360);
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs[3]->lvl(), 5);
    EXPECT_FALSE(On(Cell(3)->lvlUpBtn));
    EXPECT_TRUE(On(Cell(3)->maxTxt));
}

TEST_F(TalentTest, ReopeningShowsTheRaisedLevelAndClosingRefreshesTheStartScreen) {
    // 100 diamonds less the price of 60 leave 40, which the start screen must show after the close
    // and which cannot pay for another first level.
    Prepare([](SaveData& s) { s.diamond = 100; });
    Boot();
    Open();
    Tap(Cell(1)->lvlUpBtn);
    Tap("Canvas/UINormal/TalentPanel/titleBar/CloseBtn");
    Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/UINormal/TalentPanel"));
    EXPECT_EQ(TextAt(std::string(START) + "/diamond"), "40");
    Open();
    EXPECT_EQ(Cell(1)->tName->text(), "锋利獠牙 Lv.1");
    // One tap buys one level, however often the cell was shown.
    Tap(Cell(2)->lvlUpBtn);
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs[2]->lvl(), 0);  // 40 < 60
    // The balance changes behind the open panel, so the tap must go by the current amount. 500 -
    // 60 = 440 also shows one purchase: a second tap handler added by reopening would have bought
    // level 2 as well.
    SaveData::Ins().diamond = 500;
    Tap(Cell(2)->lvlUpBtn);
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs[2]->lvl(), 1);
    EXPECT_EQ(SaveData::Ins().diamond, 440);
}
