// The star-up choice after devouring the star-giving monster: only monsters
// below five stars are offered; one tap gives one star (with its skill at 3
// and 5), then every cell is locked until the dialog opens again; closing
// gives the run's choice bar back.

#include "screens/choose_up_star_dlg.h"

#include "battle/skill_obj.h"
#include "meta_fixture.h"
#include "platform/button.h"
#include "platform/image.h"
#include "screens/up_start_cell_sc.h"
#include "ui/star_list_sc.h"

using metatest::MetaTest;

namespace {

constexpr const char* DLG = "Canvas/DialogUI/ChooseUpStarDlg";

struct UpStarTest : MetaTest {
    ChooseUpStarDlg* dlg = nullptr;
    // Opens the dialog directly instead of devouring a monster, so whatever the run would have
    // done beforehand, such as locking the choice bar, is left to the test.
    void Open() {
        dlg = UIMgr::GU<ChooseUpStarDlg>();
        ASSERT_NE(dlg, nullptr);
        dlg->PopUp(std::any{});
        Run(0.5f);
    }
    // Gives the ids in cell order, so comparing with a vector checks the order of the offer too.
    std::vector<int> Offered() {
        std::vector<int> ids;
        for (CellSc* c : dlg->chooseList->viewList) ids.push_back(static_cast<UpStartCellSc*>(c)->data->Id);
        return ids;
    }
    // Null when the monster is not offered. The match is by id, so the tests give each monster in
    // the record a different one.
    UpStartCellSc* CellOf(int id) {
        for (CellSc* c : dlg->chooseList->viewList)
            if (static_cast<UpStartCellSc*>(c)->data->Id == id) return static_cast<UpStartCellSc*>(c);
        return nullptr;
    }
    bool HasSkill(int skillId) {
        for (const auto& s : hero().skills)
            if (s->Id == skillId) return true;
        return false;
    }
    vl::Button* BarButton(const char* name) {
        return map->node()->Find(std::string("BattleEndUI/") + name)->GetComponent<vl::Button>();
    }
};

TEST_F(UpStarTest, OffersOnlyMonstersBelowFullStars) {
    // The two arrays run in parallel by slot, and id 0 is an empty slot. Monsters 1 and 5 have
    // five stars and drop out, leaving 2 with two stars and 3 with four.
    Boot([](SaveData& s) {
        s.monsterObjIds = {1, 2, 0, 3, 5};
        s.starNums = {5, 2, 0, 4, 5};
    });
    Open();
    EXPECT_EQ(Offered(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(Shown(std::string(DLG) + "/CloseBtn")) << "no way out before a star is given";
    EXPECT_EQ(TextOf(CellOf(2)->node()->Find("nameTxt")), hero().monsterObjs[1]->colName());
    EXPECT_EQ(CellOf(2)->starList->starNum, 2);
}

TEST_F(UpStarTest, TheChosenMonsterRisesAndUnlocksItsSkill) {
    // The skill is an index into skillIdArr: rising from 2 to 3 stars unlocks entry 0, from 4 to 5
    // entry 1.
    struct Case {
        int from;
        size_t skill;  // which of its skills the new star unlocks
    };
    for (Case c : {Case{2, 0}, Case{4, 1}}) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " stars");
        Boot([&](SaveData& s) {
            s.monsterObjIds = {6, 3, 0, 0, 0};
            s.starNums = {1, c.from, 0, 0, 0};
        });
        // The bar is locked by hand first; otherwise the check after closing, that all three
        // buttons are usable, would pass even if closing did nothing.
        for (const char* b : {"EatBtn", "NextBtn", "CleanBtn"}) BarButton(b)->SetInteractable(false);
        const int skillId = hero().monsterObjs[1]->skillIdArr[c.skill];
        ASSERT_FALSE(HasSkill(skillId));
        // Kept as a number because the hero is rebuilt when the star is given; for the same reason
        // hero() is called afresh in the checks below.
        const int atk = hero().atkPoint;
        Open();
        Tap(CellOf(3)->node()->Find("UpBtn"));
        Run(0.1f);
        EXPECT_EQ(SaveData::Ins().starNums[1], c.from + 1);
        EXPECT_EQ(CellOf(3)->starList->starNum, c.from + 1);
        EXPECT_EQ(hero().monsterObjs[1]->starNum(), c.from + 1) << "the hero is rebuilt from the record";
        EXPECT_TRUE(HasSkill(skillId));
        EXPECT_GT(hero().atkPoint, atk);
        EXPECT_EQ(hero().currHp, hero().hp);
        EXPECT_EQ(TipsSaying("<" + hero().monsterObjs[1]->mName + ">已升至" + std::to_string(c.from + 1) + "星"), 1);

        // One gift only: every cell is locked, the close button shows.
        for (CellSc* cell : dlg->chooseList->viewList) {
            EXPECT_FALSE(cell->innerBtn->interactable());
            // and looks closed
            EXPECT_LT(cell->innerBtn->node()->GetComponent<vl::Image>()->alpha(), 1.0f);
        }
        // The refused tap is aimed at monster 6 in slot 0, which has one star and could still
        // rise, so only the lock can be what stops it.
        EXPECT_FALSE(engine->events().TapNode(CellOf(6)->node()->Find("UpBtn")));
        Run(0.1f);
        EXPECT_EQ(SaveData::Ins().starNums[0], 1);
        ASSERT_TRUE(Shown(std::string(DLG) + "/CloseBtn"));
        // Giving the star does not free the bar; it stays locked until the dialog is closed.
        EXPECT_FALSE(BarButton("EatBtn")->interactable());

        Tap(std::string(DLG) + "/CloseBtn");
        Run(0.5f);
        EXPECT_FALSE(Shown(DLG));
        for (const char* b : {"EatBtn", "NextBtn", "CleanBtn"}) EXPECT_TRUE(BarButton(b)->interactable()) << b;
    }
}

TEST_F(UpStarTest, OpenedAgainEveryCellMayGiveAStarAgain) {
    Boot([](SaveData& s) {
        s.monsterObjIds = {6, 3, 0, 0, 0};
        s.starNums = {1, 1, 0, 0, 0};
    });
    Open();
    Tap(CellOf(6)->node()->Find("UpBtn"));
    Run(0.1f);
    Tap(std::string(DLG) + "/CloseBtn");
    Run(0.5f);
    Open();
    // The same dialog was locked and dimmed by the first gift, so opening has to undo both. Each
    // opening then gives one star, taking the record from {1, 1} to {2, 2}.
    for (CellSc* cell : dlg->chooseList->viewList) {
        EXPECT_TRUE(cell->innerBtn->interactable());
        EXPECT_FLOAT_EQ(cell->innerBtn->node()->GetComponent<vl::Image>()->alpha(), 1.0f);
    }
    Tap(CellOf(3)->node()->Find("UpBtn"));
    Run(0.1f);
    EXPECT_EQ(SaveData::Ins().starNums, (std::vector<int>{2, 2, 0, 0, 0}));
}

TEST_F(UpStarTest, TappingACellShowsTheMonsterWithoutTheDiscard) {
    Boot([](SaveData& s) {
        s.monsterObjIds = {6, 0, 0, 0, 0};
        s.starNums = {3, 0, 0, 0, 0};
    });
    Open();
    // The tap lands on the name, away from UpBtn, so it opens the monster's details instead of
    // spending the gift.
    Tap(CellOf(6)->node()->Find("nameTxt"));
    Run(0.5f);
    ASSERT_TRUE(Shown("Canvas/DialogUI/MonsterDlg"));
    EXPECT_FALSE(Shown("Canvas/DialogUI/MonsterDlg/delBtn"));
    EXPECT_EQ(SaveData::Ins().starNums[0], 3) << "looking gives no star";
}

}  // namespace
