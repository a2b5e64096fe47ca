/*
 * Boots the game, opens the hero choice from the start screen and plays it by taps, checking
 * labels, marks, the live save data and the stored record. A test that needs diamonds or owned
 * heroes edits the save with Prepare before Boot, and Open must follow Boot because it sets the
 * panel pointer that Cell reads. Two selections run side by side: curClkId is the hero being
 * looked at, currHeroId the one in use. They part when a locked hero is tapped and meet again when
 * an owned one is.
 */
#include "screens/choose_hero_panel.h"

#include <algorithm>

#include "platform/image.h"
#include "screens/buy_burst.h"
#include "screens/hero_cell_sc.h"
#include "screens_fixture.h"

namespace {

struct ChooseHeroTest : ScreensTest {
    static constexpr const char* PANEL = "Canvas/UINormal/ChooseHeroPanel";
    ChooseHeroPanel* panel = nullptr;

    // Returns void because the ASSERT macros need that. The panel is fetched after the slide, so
    // its cells can be tapped as soon as this returns.
    void Open() {
        Tap(std::string(START) + "/chooseHeroBtn");
        Run(0.5f);  // slid in
        panel = UIMgr::GU<ChooseHeroPanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->node()->activeInHierarchy());
    }
    // Looks a cell up by hero id, not by list position, skipping cells without data. A missing
    // hero is recorded as a failure and gives null.
    HeroCellSc* Cell(int heroId) const {
        for (CellSc* c : panel->list->viewList) {
            auto* h = dynamic_cast<HeroCellSc*>(c);
            if (h && h->data && h->data->Id == heroId) return h;
        }
        ADD_FAILURE() << "no cell for hero " << heroId;
        return nullptr;
    }
    // Reads the node's own flag and not its parents'; a null node counts as off.
    static bool On(const vl::Node* n) { return n && n->activeSelf(); }
    std::string P(const std::string& child) const { return std::string(PANEL) + "/" + child; }
};

}  // namespace

TEST_F(ChooseHeroTest, AFreshGameShowsHeroOneCurrentAndTheOthersLocked) {
    Boot();
    Open();
    ASSERT_EQ(panel->list->viewList.size(), CfgMgr::Ins().heros.size());
    for (CellSc* c : panel->list->viewList) {
        auto* h = dynamic_cast<HeroCellSc*>(c);
        ASSERT_NE(h, nullptr);
        SCOPED_TRACE(h->data->Id);
        EXPECT_TRUE(h->node()->activeSelf());
        EXPECT_EQ(On(h->hookIco), h->data->Id == 1);
        // The up mark shows on heroes not yet owned; a fresh game owns only hero 1, so its cell
        // alone lacks it.
        EXPECT_EQ(On(h->up), h->data->Id != 1);
        // The outline follows taps, not the current hero, so before the first tap even hero 1 has
        // none.
        EXPECT_FALSE(On(h->clkOutLine));
        EXPECT_EQ(TextOf(h->hName->node()), h->data->mName);
        EXPECT_EQ(h->heroIco->sprite(), "hero_" + std::to_string(h->data->Id));
    }
    EXPECT_EQ(TextAt(P("container/heroDetailNmTxt")), "无名食客");
    EXPECT_EQ(TextAt(P("PropertyBox/hpBar")), "300/300");
    EXPECT_EQ(TextAt(P("PropertyBox/atkTxt")), "30");
    EXPECT_EQ(TextAt(P("PropertyBox/defTxt")), "10");
    const SkillConfig& skill = CfgMgr::Ins().skillConfigs.at(1);
    EXPECT_EQ(TextAt(P("SkillCell/skillTxt")), "<b>-" + skill.skillName + "-</b>\n" + skill.tip);
    EXPECT_FALSE(Shown(P("unlockBtn")));
    EXPECT_EQ(TextAt(P("titleBar/diamond")), "0");
}

TEST_F(ChooseHeroTest, TappingALockedHeroShowsItsPriceAndKeepsTheCurrentHero) {
    Boot();
    Open();
    Tap(Cell(2)->node());
    EXPECT_EQ(SaveData::Ins().currHeroId, 1);
    EXPECT_EQ(panel->curClkId, 2);
    EXPECT_EQ(TextAt(P("container/heroDetailNmTxt")), "铁胃骑士");
    EXPECT_EQ(TextAt(P("PropertyBox/hpBar")), "420/420");
    ASSERT_TRUE(Shown(P("unlockBtn")));
    EXPECT_EQ(TextAt(P("unlockBtn/doPrice")), "300");
    for (CellSc* c : panel->list->viewList) {
        auto* h = static_cast<HeroCellSc*>(c);
        // After the tap the two marks sit on different cells: the outline on hero 2, the hook
        // still on hero 1.
        EXPECT_EQ(On(h->clkOutLine), h->data->Id == 2) << h->data->Id;
        EXPECT_EQ(On(h->hookIco), h->data->Id == 1) << h->data->Id;
    }
}

TEST_F(ChooseHeroTest, UnlockingWithExactlyThePriceLeavesNothingAndSaves) {
    // Hero 2 costs 300, so this is the lowest sum that buys it: 300 - 300 = 0. The next test holds
    // 299, one short.
    Prepare([](SaveData& s) { s.diamond = 300; });
    Boot();
    Open();
    Tap(Cell(2)->node());
    Tap(P("unlockBtn"));
    const SaveData& sd = SaveData::Ins();
    EXPECT_EQ(sd.diamond, 0);
    EXPECT_EQ(sd.haveHeros, (std::vector<int>{1, 2}));
    EXPECT_EQ(TipsSaying("获得：铁胃骑士"), 1);
    // Stored is compared as well as the live data: the purchase has to reach the save record at
    // once, without waiting for the app to quit.
    EXPECT_EQ(Stored()["diamond"], 0);
    EXPECT_EQ(Stored()["haveHeros"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(TextAt(P("titleBar/diamond")), "0");
    EXPECT_FALSE(Shown(P("unlockBtn")));
    EXPECT_FALSE(On(Cell(2)->up));
    // Unlocked is not chosen: that takes another tap.
    EXPECT_EQ(sd.currHeroId, 1);
    EXPECT_TRUE(On(Cell(1)->hookIco));
    Tap(Cell(2)->node());
    EXPECT_EQ(sd.currHeroId, 2);
    EXPECT_TRUE(On(Cell(2)->hookIco));
    EXPECT_FALSE(On(Cell(1)->hookIco));
}

TEST_F(ChooseHeroTest, UnlockingWithTooFewDiamondsChangesNothing) {
    Prepare([](SaveData& s) { s.diamond = 299; });
    Boot();
    Open();
    Tap(Cell(2)->node());
    Tap(P("unlockBtn"));
    EXPECT_EQ(TipsSaying("钻石不足"), 1);
    EXPECT_EQ(SaveData::Ins().diamond, 299);
    EXPECT_EQ(SaveData::Ins().haveHeros, (std::vector<int>{1}));
    EXPECT_TRUE(Shown(P("unlockBtn")));
    EXPECT_EQ(Stored()["diamond"], 299);
}

TEST_F(ChooseHeroTest, ClosingAfterPickingShowsTheNewHeroOnTheStartScreen) {
    // Hero 3 is owned from the start, so a single tap makes it current without an unlock.
    Prepare([](SaveData& s) { s.haveHeros = {1, 3}; });
    Boot();
    Open();
    Tap(Cell(3)->node());
    EXPECT_EQ(SaveData::Ins().currHeroId, 3);
    Tap(P("titleBar/CloseBtn"));
    Run(0.5f);
    EXPECT_FALSE(Shown(PANEL));
    EXPECT_EQ(TextAt(std::string(START) + "/chooseHeroBtn"), "英雄：嗜血游侠");
    EXPECT_EQ(UIMgr::GU<StartPanel>()->heroFig->sprite(), "hero_3");
}

TEST_F(ChooseHeroTest, ReopeningStartsOnTheCurrentHeroAndKeepsTheOutline) {
    Boot();
    Open();
    // Hero 4 is locked, so this tap moves the outline but not the current hero. On reopening, the
    // details go back to hero 1 while the outline stays on 4.
    Tap(Cell(4)->node());
    Tap(P("titleBar/CloseBtn"));
    Run(0.5f);
    Open();
    EXPECT_EQ(TextAt(P("container/heroDetailNmTxt")), "无名食客");
    EXPECT_FALSE(Shown(P("unlockBtn")));
    EXPECT_TRUE(On(Cell(4)->clkOutLine));
    EXPECT_FALSE(On(Cell(1)->clkOutLine));
}

// A purchase flashes the hero bought and the count that paid, then leaves
// the screen as it was; a refused one flashes nothing.
TEST_F(ChooseHeroTest, BuyingFlashesTheHeroAndTheCountAndLeavesNothingBehind) {
    // Counts burst nodes over the whole scene tree, wherever they are attached; each name match
    // adds 1.
    auto bursts = [&] {
        int n = 0;
        engine->root()->Visit([&](const vl::Node& node) {
            n += node.name() == BuyBurst::kNodeName;
            return true;
        });
        return n;
    };
    Prepare([](SaveData& s) { s.diamond = 299; });
    Boot();
    Open();
    Tap(Cell(2)->node());
    Tap(P("unlockBtn"));
    EXPECT_EQ(bursts(), 0) << "a refused purchase flashes nothing";

    // The balance is raised on the live record with the panel still open and hero 2 still
    // selected, so the same button now succeeds.
    SaveData::Ins().diamond = 300;
    Tap(P("unlockBtn"));
    ASSERT_EQ(SaveData::Ins().haveHeros, (std::vector<int>{1, 2}));
    // Behind the detail figure, the cell's figure and the diamond count.
    EXPECT_EQ(bursts(), 3);
    vl::Node* fig = At(P("container/heroDetailFig"));
    // The rays are the sibling just before the figure, which puts them behind it. An index of one
    // less than the figure's is therefore part of what is tested.
    vl::Node* rays = fig->parent()->child(fig->siblingIndex() - 1);
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->name(), BuyBurst::kNodeName);
    // The rays must not be a raycast target, or they could catch taps meant for what they cover.
    EXPECT_FALSE(rays->GetComponent<vl::Image>()->raycastTarget());
    Run(0.1f);
    // At 0.1 s the flash is still running, so the figure and the count are over 5% larger than at
    // rest; a second later both must be back at 1.
    EXPECT_GT(fig->localScale().x, 1.05f);
    EXPECT_GT(At(P("titleBar/diamond/Txt"))->localScale().x, 1.05f);
    // The unlock button is gone; the cells still take taps mid-flash.
    Tap(Cell(2)->node());
    EXPECT_EQ(SaveData::Ins().currHeroId, 2);

    Run(1);
    EXPECT_EQ(bursts(), 0);
    EXPECT_FLOAT_EQ(fig->localScale().x, 1);
    EXPECT_FLOAT_EQ(Cell(2)->heroIco->node()->localScale().x, 1);
    EXPECT_FLOAT_EQ(At(P("titleBar/diamond/Txt"))->localScale().x, 1);
}
