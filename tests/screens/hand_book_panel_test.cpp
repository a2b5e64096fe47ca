// The handbook: every kind of the monster table, always opening on the first
// one scrolled to the top, with its numbers, its one or two skills and its
// grade colour; and the detail dialog of a fight's monster, which holds the
// fight while it is open.

#include "screens/hand_book_panel.h"

#include "battle/monster_view_obj.h"
#include "battle/skill_obj.h"
#include "meta_fixture.h"
#include "platform/scroll_view.h"
#include "platform/toggle.h"
#include "screens/choose_cell.h"
#include "screens/monster_detail_dlg.h"
#include "screens/start_panel.h"

using metatest::MetaTest;

namespace {

constexpr const char* BOOK = "Canvas/DialogUI/HandBookPanel";
constexpr const char* DETAIL = "Canvas/DialogUI/MonsterDetailDlg";

// Open sets book, and CellOf and Scroll read through it, so a test calls Open before either of
// them. Shows goes by node path and does not need the pointer.
struct HandBookTest : MetaTest {
    HandBookPanel* book = nullptr;
    void Open() {
        book = UIMgr::GU<HandBookPanel>();
        ASSERT_NE(book, nullptr);
        book->PopUp();
        Run(0.5f);
    }
    // Finds a cell by the Id of its kind, not by its place in the list. Cells of another type or
    // without data are passed over, and an Id that is not listed gives null.
    ChooseCell* CellOf(int id) {
        for (CellSc* c : book->btnContent->viewList)
            if (auto* cc = dynamic_cast<ChooseCell*>(c); cc && cc->data && cc->data->Id == id) return cc;
        return nullptr;
    }
    // The scroll view sits on the parent of the list's node, since the list itself is the content
    // being moved.
    vl::ScrollView* Scroll() { return book->btnContent->node()->parent()->GetComponent<vl::ScrollView>(); }
    std::string Shows(const char* root, const char* path) { return TextAt(std::string(root) + "/" + path); }
};

TEST_F(HandBookTest, ListsEveryKindAndAlwaysOpensOnTheFirst) {
    Boot();
    Open();
    EXPECT_TRUE(Shown(BOOK)) << "it lives on the dialog layer, over the run";
    const auto& kinds = CfgMgr::Ins().monsterViews;
    // The sizes have to agree before the loop below walks both lists with one index.
    ASSERT_EQ(book->btnContent->viewList.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(TextOf(book->btnContent->viewList[i]->node()->Find("mText")), kinds[i]->colName());
    EXPECT_EQ(Shows(BOOK, "nameTxt"), kinds[0]->colName());

    // Pick a kind further down, scroll away, close, open again.
    ChooseCell* last = CellOf(kinds.back()->Id);
    ASSERT_NE(last, nullptr);
    // Scrolling comes before the tap because the last kind lies below the visible part of the
    // list.
    Scroll()->SetOffset({0, 10000});
    // Without this check, the later test for an offset of 0 would also pass on a list that had not
    // moved at all.
    ASSERT_GT(Scroll()->offset().y, 0);
    Tap(last->node());
    Run(0.1f);
    EXPECT_EQ(Shows(BOOK, "nameTxt"), kinds.back()->colName());
    EXPECT_TRUE(last->node()->GetComponent<vl::Toggle>()->isOn());
    Tap(std::string(BOOK) + "/CloseBtn");
    Run(0.5f);
    EXPECT_FALSE(Shown(BOOK));

    // There is no second boot here, so the panel still carries the last choice and the scroll
    // position from before, and opening has to reset both.
    Open();
    EXPECT_EQ(Shows(BOOK, "nameTxt"), kinds[0]->colName());
    EXPECT_EQ(Shows(BOOK, "basicDataTxtSc/HpDtTxt"), std::to_string(kinds[0]->hp));
    EXPECT_EQ(Scroll()->offset().y, 0) << "scrolled back to the top";
    EXPECT_TRUE(book->btnContent->viewList[0]->node()->GetComponent<vl::Toggle>()->isOn());
    // The pointer was taken before the panel closed, so this check also relies on the cells being
    // kept from one opening to the next.
    EXPECT_FALSE(last->node()->GetComponent<vl::Toggle>()->isOn());
}

TEST_F(HandBookTest, TheStartScreenButtonOpensIt) {
    // The game's own way from the start screen to the handbook, without a run.
    WriteRecord(nullptr);
    StartGame(Links());
    Run(1.1f);
    ASSERT_TRUE(Shown("Canvas/UINormal/StartPanel"));
    Tap("Canvas/UINormal/StartPanel/handBookBtn");
    Run(0.5f);
    EXPECT_TRUE(Shown(BOOK));
    EXPECT_EQ(TextAt(std::string(BOOK) + "/nameTxt"), CfgMgr::Ins().monsterViews[0]->colName());
}

TEST_F(HandBookTest, AKindShowsItsNumbersAndOneOrTwoSkills) {
    Boot();
    Open();
    // Kind 4 is of grade 4 with two skills; kind 100 has one.
    Tap(CellOf(4)->node());
    Run(0.1f);
    const std::shared_ptr<MonsterViewObj> m4 = MonsterDetailDlg::findVwObj(4);
    // The colour #D60CFF written out below belongs to grade 4, so the expected texts hold just as
    // long as the table keeps this kind at that grade.
    ASSERT_EQ(m4->lvlOrder, 4);
    EXPECT_EQ(Shows(BOOK, "nameTxt"), "<color=#D60CFF>" + m4->mName + "</color>");
    EXPECT_EQ(Shows(BOOK, "Skill/SkillCell1/SkillTxt"),
              "<color=#D60CFF><b>-" + m4->handBookSkills[0]->skillName + "-</b></color>\n" + m4->handBookSkills[0]->tip);
    EXPECT_EQ(Shows(BOOK, "Skill/SkillCell2/SkillTxt"),
              "<color=#D60CFF><b>-" + m4->handBookSkills[1]->skillName + "-</b></color>\n" + m4->handBookSkills[1]->tip);
    EXPECT_TRUE(Shown(std::string(BOOK) + "/Skill/SkillCell2"));
    // The basic block shows the base values and the grow block what one star adds. A kind in the
    // handbook has no stars, so the two are not combined.
    EXPECT_EQ(Shows(BOOK, "basicDataTxtSc/ApDtTxt"), std::to_string(m4->atkPoint));
    EXPECT_EQ(Shows(BOOK, "basicDataTxtSc/DpDtTxt"), std::to_string(m4->defPoint));
    EXPECT_EQ(Shows(BOOK, "growDataTxtSc/HpDtTxt"), std::to_string(m4->hpAdd));
    EXPECT_EQ(Shows(BOOK, "growDataTxtSc/ApDtTxt"), std::to_string(m4->apAdd));

    Scroll()->SetOffset({0, 10000});  // the last kind is below the fold
    Tap(CellOf(100)->node());
    Run(0.1f);
    // Kind 4 had its second skill cell showing a moment ago, so this proves that the cell is
    // switched off again and not merely left in its first state.
    EXPECT_FALSE(Shown(std::string(BOOK) + "/Skill/SkillCell2"));
    EXPECT_EQ(Shows(BOOK, "nameTxt"), MonsterDetailDlg::findVwObj(100)->colName());
}

TEST_F(HandBookTest, TheDetailDialogShowsTheKindLikeTheHandbook) {
    Boot();
    UIMgr::GU<MonsterDetailDlg>()->PopUp(11);
    Run(0.5f);
    const std::shared_ptr<MonsterViewObj> m = MonsterDetailDlg::findVwObj(11);
    ASSERT_EQ(m->lvlOrder, 4);
    EXPECT_EQ(Shows(DETAIL, "nameTxt"), "<color=#D60CFF>" + m->mName + "</color>");
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means the text begins with the coloured bold skill name.
    for (const char* p : {"Skill/SkillCell1/SkillTxt", "Skill/SkillCell2/SkillTxt"})
        EXPECT_EQ(Shows(DETAIL, p).rfind("<color=#D60CFF><b>-", 0), 0u) << p;
    EXPECT_EQ(Shows(DETAIL, "growDataTxtSc/DpDtTxt"), std::to_string(m->dpAdd));
    // An Id that is not in the table gives null, not some default kind.
    EXPECT_EQ(MonsterDetailDlg::findVwObj(12345), nullptr);
}

TEST_F(HandBookTest, ClosingTheDetailResumesAHeldBlowAtOnce) {
    struct Case {
        bool held;
        int blows;
    };
    Boot();
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.held ? "a blow was held" : "no blow was held");
        // Both cases run on one boot with the same map panel, so the count of blows starts again
        // from 0 for each.
        map->nextAtks = 0;
        UIMgr::GU<MonsterDetailDlg>()->PopUp(5);
        Run(0.5f);
        EXPECT_TRUE(map->pause);
        map->waitToNext = c.held;  // the fight came to its next blow meanwhile
        Tap(std::string(DETAIL) + "/CloseBtn");
        EXPECT_EQ(map->nextAtks, c.blows) << "at once, not when the dialog has shrunk";
        EXPECT_FALSE(map->pause);
        EXPECT_FALSE(map->waitToNext);
        Run(0.5f);
        EXPECT_FALSE(Shown(DETAIL));
        // Checked a second time after the shrink, so that the end of the animation cannot ask for
        // another blow.
        EXPECT_EQ(map->nextAtks, c.blows);
    }
}

}  // namespace
