// The devoured-monster dialog: base stats, growth per star, what it adds now,
// stars, and the two skill rows with their covers and counter.

#include "screens/monster_dlg.h"

#include "battle/skill_obj.h"
#include "meta_fixture.h"
#include "screens/monster_kind_view.h"

using metatest::MetaTest;

namespace {

constexpr const char* DLG = "Canvas/DialogUI/MonsterDlg";

TEST_F(MetaTest, MonsterDialogShowsItsNumbersAndSkillsByStars) {
    // One row for each step of unlocking: no skill at 0 stars, the first at 3 and both at 5. The
    // count and the two covers must tell the same story.
    struct Case {
        int stars;
        const char* count;
        bool firstCovered, secondCovered;
    };
    Boot([](SaveData& s) { s.monsterObjIds = {3, 0, 0, 0, 0}; });
    MonsterDlg* dlg = UIMgr::GU<MonsterDlg>();
    ASSERT_NE(dlg, nullptr);
    for (Case c : {Case{0, "（0/2）", true, true}, Case{3, "（1/2）", false, true}, Case{5, "（2/2）", false, false}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        SaveData::Ins().starNums[0] = c.stars;
        // The new stars are written to the save record, and the hero takes them up in this call,
        // so it comes before the monster is fetched and shown.
        hero().initMnstSkill();
        const std::shared_ptr<MonsterObj> m = hero().monsterObjs[0];
        dlg->PopUp(m);
        Run(0.5f);
        ASSERT_TRUE(Shown(DLG));
        EXPECT_EQ(TextAt(std::string(DLG) + "/NameTxt"), m->colName());
        // Attack 10 and 3 a star (monster 3 of the shipped table).
        EXPECT_EQ(TextAt(std::string(DLG) + "/Basic/ApDtTxt"), "10");
        EXPECT_EQ(TextAt(std::string(DLG) + "/Grow/ApDtTxt"), "3");
        // The supply is worked out from the stars: 10 at 0 stars, 10 + 3 * 3 = 19 at 3, and 25 at
        // 5.
        EXPECT_EQ(TextAt(std::string(DLG) + "/Supply/ApDtTxt"), std::to_string(10 + 3 * c.stars));
        EXPECT_EQ(TextAt(std::string(DLG) + "/Basic/HpDtTxt"), std::to_string(m->hp));
        EXPECT_EQ(TextAt(std::string(DLG) + "/Grow/DpDtTxt"), std::to_string(m->dpAdd));
        EXPECT_EQ(TextAt(std::string(DLG) + "/Supply/HpDtTxt"), std::to_string(m->hp + m->hpAdd * c.stars));
        EXPECT_EQ(dlg->starListSc->starNum, c.stars);
        EXPECT_EQ(TextAt(std::string(DLG) + "/Skill/SkillNum"), c.count);
        // Both rows always show their skill; a locked one sits under its cover.
        EXPECT_EQ(TextAt(std::string(DLG) + "/Skill/SkillCell1/SkillTxt"),
                  MonsterKindView::SkillTitle(*m->handBookSkills[0]));
        EXPECT_EQ(TextAt(std::string(DLG) + "/Skill/SkillCell2/SkillTxt"),
                  MonsterKindView::SkillTitle(*m->handBookSkills[1]));
        // The cover is on while the skill is locked, so at 3 stars the first row is clear and the
        // second still covered.
        EXPECT_EQ(Shown(std::string(DLG) + "/Skill/SkillCell1/Up"), c.firstCovered);
        EXPECT_EQ(Shown(std::string(DLG) + "/Skill/SkillCell2/Up"), c.secondCovered);
        EXPECT_TRUE(Shown(std::string(DLG) + "/delBtn"));
        // Closing at the end of each pass makes the next check that the dialog is shown prove a
        // new opening, not a dialog left over.
        Tap(std::string(DLG) + "/CloseBtn");
        Run(0.5f);
        EXPECT_FALSE(Shown(DLG));
    }
}

TEST_F(MetaTest, SkillTitleIsTheBoldNameInTheGradeColourOverTheText) {
    Boot();
    // Skill 101 is built with monster 4 as its giver, a kind of grade 4, and the title is expected
    // in that grade's colour.
    SkillObj s(*CfgMgr::Ins().skillConfigs.Find(101), CfgMgr::Ins().monsterConfigs.Find(4));
    EXPECT_EQ(MonsterKindView::SkillTitle(s), "<color=#D60CFF><b>-" + s.skillName + "-</b></color>\n" + s.tip);
}

}  // namespace
