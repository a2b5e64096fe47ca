// The hero panel during a run: the hero's numbers, the five devour slots with
// their counter, the skill tab, the hold on the fight, and a discard through
// the devoured-monster dialog and its confirmation.

#include "screens/hero_panel.h"

#include "battle/monster_obj.h"
#include "battle/skill_obj.h"
#include "config/the_utils.h"
#include "meta_fixture.h"
#include "screens/monster_dlg.h"
#include "screens/monster_obj_cell_sc.h"
#include "screens/skill_view_cell_sc.h"
#include "ui/star_list_sc.h"

using metatest::MetaTest;

namespace {

constexpr const char* PANEL = "Canvas/UINormal/HeroPanel";
constexpr const char* DLG = "Canvas/DialogUI/MonsterDlg";

// A boot replaces the game and its panels, so BootWithTwo ends with Open, which fetches the panel
// anew. Pointers from before a boot must not be used after it.
struct HeroPanelTest : MetaTest {
    HeroPanel* panel = nullptr;

    // Slot 0: monster 1 at 3 stars (its first skill unlocked); slot 2:
    // monster 6 at 0 stars; the other three slots empty.
    void BootWithTwo() {
        Boot([](SaveData& s) {
            s.currHeroId = 1;  // its own skill raises only hit points
            // The two lists run side by side: place i in both describes slot i, and an id of 0
            // marks the slot as empty.
            s.monsterObjIds = {1, 0, 6, 0, 0};
            s.starNums = {3, 0, 0, 0, 0};
        });
        Open();
    }
    void Open() {
        panel = UIMgr::GU<HeroPanel>();
        ASSERT_NE(panel, nullptr);
        panel->PopUp();
        Run(0.5f);
    }
    MonsterObjCellSc* Slot(int i) { return panel->monsterList->getCell<MonsterObjCellSc>(i); }
    // The path starts at the slot's own node, so one path serves for whichever of the five slots
    // is asked for.
    std::string SlotText(int i, const char* path) { return TextOf(Slot(i)->node()->Find(path)); }
};

TEST_F(HeroPanelTest, ShowsTheHeroAndCountsTheFilledSlots) {
    BootWithTwo();
    ASSERT_TRUE(Shown(PANEL));
    EXPECT_TRUE(map->pause) << "the fight holds while the panel is open";
    EXPECT_EQ(TextAt(std::string(PANEL) + "/mNameTxt"), CfgMgr::Ins().heroConfigs.Find(1)->mName);
    EXPECT_EQ(panel->mAtkTxt->text(), std::to_string(hero().atkPoint));
    EXPECT_EQ(panel->mDefTxt->text(), std::to_string(hero().defPoint));
    EXPECT_EQ(panel->mHpTxt->text(), std::to_string(hero().currHp) + "/" + std::to_string(hero().hp));
    // Filled slots over slots in total, in full-width brackets.
    EXPECT_EQ(panel->mTitleNum->text(), "（2/5）");

    ASSERT_EQ(panel->monsterList->viewList.size(), 5u);
    for (int i : {1, 3, 4}) {
        EXPECT_TRUE(Shown(Slot(i)->mEmptyTxt)) << "slot " << i;
        EXPECT_FALSE(Shown(Slot(i)->mMonsterView)) << "slot " << i;
    }
    const MonsterObj& m1 = *hero().monsterObjs[0];
    EXPECT_FALSE(Shown(Slot(0)->mEmptyTxt));
    EXPECT_EQ(SlotText(0, "MonsterView/NameTxt"), m1.colName());
    // A slot shows what the monster gives now, which is the base plus stars times growth: a base
    // of 10 with 3 a star shows 19 at 3 stars.
    EXPECT_EQ(SlotText(0, "MonsterView/AddHpTxt"), std::to_string(m1.hp + 3 * m1.hpAdd));
    // The space at the end belongs to the path that is looked up. Trimming it would ask for a node
    // of a different name.
    EXPECT_EQ(SlotText(0, "MonsterView/AddApTxt "), std::to_string(m1.atkPoint + 3 * m1.apAdd));
    EXPECT_EQ(SlotText(0, "MonsterView/AddDpTxt"), std::to_string(m1.defPoint + 3 * m1.dpAdd));
    EXPECT_EQ(Slot(0)->starListSc->starNum, 3);
    // Only the unlocked first skill is named, in the monster's grade colour.
    EXPECT_EQ(SlotText(0, "MonsterView/Skill_1Txt"),
              TheUtils::GetColStr(m1.handBookSkills[0]->skillName, m1.lvlOrder));
    EXPECT_EQ(SlotText(0, "MonsterView/Skill_2Txt"), "");
    // Monster 6 at 0 stars: no skill at all.
    EXPECT_EQ(SlotText(2, "MonsterView/Skill_1Txt"), "");
    EXPECT_EQ(Slot(2)->starListSc->starNum, 0);
}

TEST_F(HeroPanelTest, AnEmptySlotOnlySaysSo) {
    BootWithTwo();
    Tap(Slot(1)->node());
    Run(0.1f);
    EXPECT_EQ(TipsSaying("这个位置为空"), 1);
    EXPECT_FALSE(Shown(DLG));
}

TEST_F(HeroPanelTest, DiscardingSlotOneEmptiesItAndWeakensTheHero) {
    BootWithTwo();
    std::string title, content;
    std::function<void()> ok;
    // Replaces the confirmation with one that keeps the callback instead of showing a dialog, so
    // that the state between the question and the answer can be checked. It goes in after the
    // boot, which installs the game's own.
    UIMgr::Ins().links().showConfirm = [&](const std::string& t, const std::string& c, std::function<void()> f) {
        title = t;
        content = c;
        ok = std::move(f);
    };
    // Holding the shared pointer keeps the monster alive after its slot is emptied, as its name
    // and totals are needed for the checks that follow.
    const std::shared_ptr<MonsterObj> m1 = hero().monsterObjs[0];
    const int atk = hero().atkPoint, def = hero().defPoint, maxHp = hero().hp;
    const size_t skills = hero().skills.size();

    Tap(Slot(0)->node());
    Run(0.5f);
    ASSERT_TRUE(Shown(DLG));
    Tap(std::string(DLG) + "/delBtn");
    Run(0.1f);
    EXPECT_EQ(title, "废弃吞噬物");
    EXPECT_EQ(content, "是否废弃吞噬物：" + m1->colName() + "？\n\n如果废弃，它提供的属性和技能将消失！！");
    ASSERT_TRUE(ok);
    EXPECT_EQ(SaveData::Ins().monsterObjIds[0], 1) << "nothing changes before the confirmation";

    // Calling the kept callback stands for the player's press on OK.
    ok();
    Run(0.5f);
    EXPECT_FALSE(Shown(DLG));
    EXPECT_EQ(TipsSaying("已废弃：" + m1->mName), 1);
    // The slot is set to 0 in place and not removed from the list, so monster 6 stays in slot 2
    // and its index still matches its stars.
    EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{0, 0, 6, 0, 0}));
    EXPECT_EQ(SaveData::Ins().starNums, (std::vector<int>{0, 0, 0, 0, 0}));
    // Attack and defence drop by exactly what it supplied (the hero has no rate on them).
    EXPECT_EQ(hero().atkPoint, atk - m1->totalAddAp());
    EXPECT_EQ(hero().defPoint, def - m1->totalAddDp());
    // Hit points are only compared as lower, because the hero's own skill raises them and the drop
    // need not equal the monster's share.
    EXPECT_LT(hero().hp, maxHp);
    EXPECT_EQ(hero().skills.size(), skills - 1) << "its unlocked skill is gone";
    EXPECT_EQ(hero().monsterObjs[0], nullptr);
    // The panel behind shows it at once.
    EXPECT_EQ(panel->mTitleNum->text(), "（1/5）");
    EXPECT_TRUE(Shown(Slot(0)->mEmptyTxt));
    EXPECT_EQ(panel->mAtkTxt->text(), std::to_string(hero().atkPoint));
}

TEST_F(HeroPanelTest, TheMessageDialogAsksBeforeADiscard) {
    BootWithTwo();  // the game's own confirmation, installed at boot
    Tap(Slot(0)->node());
    Run(0.5f);
    Tap(std::string(DLG) + "/delBtn");
    Run(0.5f);
    // The discard waits on a second dialog here, and the record must stay as it was until OkBtn is
    // tapped.
    ASSERT_TRUE(Shown("Canvas/DialogUI/TipDlg"));
    EXPECT_EQ(SaveData::Ins().monsterObjIds[0], 1) << "nothing changes before the confirmation";
    Tap("Canvas/DialogUI/TipDlg/OkBtn");
    Run(0.5f);
    EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{0, 0, 6, 0, 0}));
    EXPECT_FALSE(Shown("Canvas/DialogUI/TipDlg"));
}

TEST_F(HeroPanelTest, WithoutAConfirmationNothingIsDiscarded) {
    BootWithTwo();
    // With no confirmation to ask through, the discard button does nothing: the dialog stays open
    // and the record and the hero keep both monsters.
    UIMgr::Ins().links().showConfirm = nullptr;
    Tap(Slot(2)->node());
    Run(0.5f);
    Tap(std::string(DLG) + "/delBtn");
    Run(0.5f);
    EXPECT_TRUE(Shown(DLG));
    EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{1, 0, 6, 0, 0}));
    EXPECT_EQ(hero().monsterObjNum(), 2);
}

TEST_F(HeroPanelTest, TheSkillTabListsEverySkillWithItsGiver) {
    BootWithTwo();
    Tap(std::string(PANEL) + "/Tabs/Tab1");
    Run(0.2f);
    EXPECT_TRUE(Shown(panel->mSkillView));
    EXPECT_FALSE(Shown(panel->mInfoView));
    // The sizes are checked first because the cells are then read by the same index as the hero's
    // skills.
    ASSERT_EQ(panel->skillVwList->viewList.size(), hero().skills.size());
    ASSERT_EQ(hero().skills.size(), 2u) << "the hero's own skill and monster 1's first";
    const std::shared_ptr<SkillObj>& own = hero().skills[0];
    // The hero's own skill comes first, in a fixed grey and with the hero's name as its giver.
    EXPECT_EQ(static_cast<SkillViewCellSc*>(panel->skillVwList->viewList[0])->txt->text(),
              "<color=#D5D5D5><b>-" + own->skillName + "【" + hero().heroConfig->mName + "】-</b></color>\n" + own->tip);
    const std::shared_ptr<SkillObj>& given = hero().skills[1];
    // A skill given by a monster takes its colour from its own lvlOrder and carries that monster's
    // name in the brackets.
    EXPECT_EQ(static_cast<SkillViewCellSc*>(panel->skillVwList->viewList[1])->txt->text(),
              "<color=" + std::string(TheUtils::COLOR_BY_LVL[given->lvlOrder]) + "><b>-" + given->skillName + "【" +
                  hero().monsterObjs[0]->mName + "】-</b></color>\n" + given->tip);

    // Closed and opened again: the tab chosen last comes back.
    Tap(std::string(PANEL) + "/CloseBtn");
    Run(0.5f);
    EXPECT_FALSE(Shown(PANEL));
    // The same panel object is shown again without a new boot, which is how the chosen tab can
    // outlast the closing.
    panel->PopUp();
    Run(0.5f);
    EXPECT_TRUE(Shown(panel->mSkillView));
    EXPECT_FALSE(Shown(panel->mInfoView));
    Tap(std::string(PANEL) + "/Tabs/Tab0");
    Run(0.2f);
    EXPECT_TRUE(Shown(panel->mInfoView));
    EXPECT_EQ(panel->mTitleNum->text(), "（2/5）");
}

TEST_F(HeroPanelTest, ClosingReleasesTheFight) {
    struct Case {
        bool held;
        int blows;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.held ? "a blow was held" : "no blow was held");
        // Boots afresh for each case, since the tap below closes the panel. The map panel is then
        // a new one too, so its count and flag are set after this call.
        BootWithTwo();
        map->nextAtks = 0;
        map->waitToNext = c.held;
        Tap(std::string(PANEL) + "/CloseBtn");
        Run(0.5f);
        EXPECT_FALSE(Shown(PANEL));
        EXPECT_FALSE(map->pause);
        EXPECT_FALSE(map->waitToNext);
        // A held blow is asked for once on closing. With none held the count must stay 0, or
        // opening and closing the panel would add a blow to the fight.
        EXPECT_EQ(map->nextAtks, c.blows);
    }
}

}  // namespace
