/*
 * Opens the difficulty dialog from the start screen and checks which of its three cells are locked
 * for a given passDiffNum, then what a choice does to currDiffNum, to the run and to the dialog.
 * The fixture taps the start button, waits until the dialog has grown and reads the cells from the
 * dialog's own list. Entering a run merely raises runOpened here, so that count shows whether a
 * tap got through.
 */
#include "screens/difficulty_dlg.h"

#include "screens/diff_cell_sc.h"
#include "screens_fixture.h"

namespace {

struct DifficultyTest : ScreensTest {
    static constexpr const char* DLG = "Canvas/DialogUI/DifficultyDlg";
    DifficultyDlg* dlg = nullptr;

    void Open() {
        Tap(std::string(START) + "/startGameBtn");
        Run(0.5f);  // grown
        dlg = UIMgr::GU<DifficultyDlg>();
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(dlg->node()->activeInHierarchy());
        ASSERT_EQ(dlg->list->viewList.size(), 3u);
    }
    // Difficulties count from 1 and the list from 0, so difficulty 3 is viewList element 2.
    DiffCellSc* Cell(int diff) const { return dynamic_cast<DiffCellSc*>(dlg->list->viewList.at(diff - 1)); }
    bool Locked(int diff) const { return Cell(diff)->up->activeSelf(); }
    void Choose(int diff) { Tap(Cell(diff)->node()->Find("chooseBtn")); }
};

}  // namespace

TEST_F(DifficultyTest, EachDifficultyOpensWhenTheOneBeforeIsCleared) {
    struct Case {
        int passDiffNum;
        bool locked2, locked3;
    };
    // Difficulty n is open once passDiffNum reaches n - 1: a value of 1 opens 2 and leaves 3
    // locked, and 3 gives the same picture as 2.
    for (Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, false, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.passDiffNum);
        Prepare([&](SaveData& s) { s.passDiffNum = c.passDiffNum; });
        Boot();
        Open();
        for (int d = 1; d <= 3; ++d) EXPECT_EQ(TextOf(Cell(d)->node()->Find("chooseBtn")), DiffCellSc::DIFF_NAMES[d]);
        EXPECT_FALSE(Locked(1));
        EXPECT_EQ(Locked(2), c.locked2);
        EXPECT_EQ(Locked(3), c.locked3);
    }
}

TEST_F(DifficultyTest, TheNamesByNumber) {
    EXPECT_EQ(DiffCellSc::DIFF_NAMES[1], "普通难度");
    EXPECT_EQ(DiffCellSc::DIFF_NAMES[2], "困难难度");
    EXPECT_EQ(DiffCellSc::DIFF_NAMES[3], "地狱难度");
}

TEST_F(DifficultyTest, ChoosingAnOpenDifficultyStartsTheRun) {
    Prepare([](SaveData& s) { s.passDiffNum = 1; });
    Boot();
    Open();
    Choose(2);
    EXPECT_EQ(SaveData::Ins().currDiffNum, 2);
    EXPECT_EQ(runOpened, 1);
    EXPECT_FALSE(Shown(START));
    Run(0.3f);  // the dialog shrinks away
    EXPECT_FALSE(Shown(DLG));
    EXPECT_EQ(At("Canvas/DialogUI")->GetComponentInChildren<vl::Image>(), nullptr) << "the mask went back";
}

TEST_F(DifficultyTest, ASecondTapWhileTheDialogShrinksStartsNothingMore) {
    // Each tap used to enter the run again, and every entry started a chain
    // of blows of its own: the fight then ran at two or three times its pace.
    Prepare([](SaveData& s) { s.passDiffNum = 1; });
    Boot();
    Open();
    Choose(2);
    // One frame keeps the dialog on its way out, so both taps land during the shrink, which is
    // over after 0.3 s.
    Run(1.0f / 60);
    engine->events().TapNode(Cell(1)->node()->Find("chooseBtn"));
    engine->events().TapNode(Cell(2)->node()->Find("chooseBtn"));
    EXPECT_EQ(runOpened, 1);
    EXPECT_EQ(SaveData::Ins().currDiffNum, 2);
}

TEST_F(DifficultyTest, ALockedDifficultyRefusesAndChangesNothing) {
    Boot();
    Open();
    Choose(3);
    EXPECT_EQ(TipsSaying("通关上一难度后解锁"), 1);
    EXPECT_EQ(SaveData::Ins().currDiffNum, 0);
    EXPECT_EQ(runOpened, 0);
    Run(0.5f);
    EXPECT_TRUE(Shown(DLG));
    EXPECT_TRUE(Shown(START));
}

TEST_F(DifficultyTest, WithoutTheRunScreenTheStartScreenOffersToContinue) {
    Boot();
    // Cleared after Boot, because Boot hands StartGame a new set of links with openRun filled in.
    UIMgr::Ins().links().openRun = nullptr;
    Open();
    Choose(1);
    Run(0.3f);
    // The choice is recorded although no run opens, and that is why the start button then offers
    // to continue.
    EXPECT_EQ(SaveData::Ins().currDiffNum, 1);
    EXPECT_FALSE(Shown(DLG));
    EXPECT_TRUE(Shown(START));
    EXPECT_EQ(TextAt(std::string(START) + "/startGameBtn"), "继续游戏\n(普通难度)");
}
