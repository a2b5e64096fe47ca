/*
 * Checks a single devoured monster and its catalogue counterpart. A MonsterObj is built from a
 * table row and a slot number, and its constructor and SetStarNum write the kind and stars through
 * to that slot of the save record, while rising stars unlock its skills. A MonsterViewObj is built
 * from the row alone and leaves the record as it was. The expected gains and skill ids come from
 * the small rows added in SetUp, except in the last test, which uses the shipped tables.
 */
#include "battle/monster_obj.h"

#include "battle/monster_view_obj.h"
#include "battle/skill_obj.h"
#include "battle_fixture.h"

namespace {

class MonsterObjTest : public battletest::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        AddSkill(1, 2, 5, 0, 0, "初");
        AddSkill(2, 4, 0.1, 0, 0, "终");
        AddSkill(5, 7, 0.05, 0, 0, "星");
        AddMonsterRow({1, "甲", "1|2", 50, 5, 1, 10, 1, 1, 1});
        AddMonsterRow({100, "星", "5", 0, 0, 0, 0, 0, 0, 5});
    }
    const MonsterConfig& Row(int id) { return CfgMgr::Ins().monsterConfigs.at(id); }
};

}  // namespace

TEST_F(MonsterObjTest, StarsUnlockTheFirstSkillAtThreeAndTheSecondAtFive) {
    struct Case {
        int star;
        bool first, second;
    };
    for (Case c : {Case{0, false, false}, Case{2, false, false}, Case{3, true, false},
                   Case{4, true, false}, Case{5, true, true}}) {
        SCOPED_TRACE(c.star);
        SaveData::Dispose();
        MonsterObj m(Row(1), 2);
        // Construction alone already enters the kind in slot 2 of the record; the stars follow
        // with SetStarNum.
        EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{0, 0, 1, 0, 0}));
        m.SetStarNum(c.star);
        EXPECT_EQ(m.starNum(), c.star);
        EXPECT_EQ(SaveData::Ins().starNums, (std::vector<int>{0, 0, c.star, 0, 0}));
        EXPECT_EQ(m.currSkillArr[0] != nullptr, c.first);
        EXPECT_EQ(m.currSkillArr[1] != nullptr, c.second);
        if (c.second) {
            EXPECT_EQ(m.currSkillArr[1]->Id, 2);
            EXPECT_EQ(m.currSkillArr[1]->ownerName, "甲");
        }
    }
}

TEST_F(MonsterObjTest, ASkillKnowsItsOwnersNameAndGrade) {
    MonsterObj m(Row(1), 0);
    m.SetStarNum(3);
    const SkillObj& s = *m.currSkillArr[0];
    EXPECT_EQ(s.Id, 1);
    EXPECT_EQ(s.skillName, "初");
    EXPECT_EQ(s.num_1, 5);
    EXPECT_EQ(s.lvlOrder, 1);
    EXPECT_EQ(s.ownerName, "甲");
    EXPECT_EQ(SkillObj(CfgMgr::Ins().skillConfigs.at(1)).ownerName, "");
    // A flat value is shown without its sign and fraction: -5.7 becomes 5.
    EXPECT_EQ(SkillObj::getTipStr(2, -5.7), "5");
    EXPECT_EQ(SkillObj::getTipStr(7, 0.5), "");
}

TEST_F(MonsterObjTest, AKindWithOneSkillHasNoSecondAtFullStars) {
    MonsterObj m(Row(100), 4);
    EXPECT_EQ(m.skillIdArr, std::vector<int>{5});
    EXPECT_NE(m.handBookSkills[0], nullptr);
    EXPECT_EQ(m.handBookSkills[1], nullptr);
    m.SetStarNum(5);
    EXPECT_NE(m.currSkillArr[0], nullptr);
    EXPECT_EQ(m.currSkillArr[1], nullptr);
    EXPECT_EQ(SaveData::Ins().starNums[4], 5);
    // A missing second skill is a normal state for such a kind and must not be logged.
    EXPECT_TRUE(vl::Log::Recent().empty());
}

TEST_F(MonsterObjTest, StarsStayWithinZeroToFiveAndFallingKeepsWhatWasUnlocked) {
    MonsterObj m(Row(1), 0);
    m.SetStarNum(5);
    // One star would unlock neither skill, yet both stay, because lowering the stars takes no
    // skill back.
    m.SetStarNum(1);
    EXPECT_EQ(m.starNum(), 1);
    EXPECT_NE(m.currSkillArr[0], nullptr);
    EXPECT_NE(m.currSkillArr[1], nullptr);
    // Values out of range are moved to the nearer end, 7 to 5 and -1 to 0, and the record gets the
    // corrected value.
    m.SetStarNum(7);
    EXPECT_EQ(m.starNum(), 5);
    m.SetStarNum(-1);
    EXPECT_EQ(m.starNum(), 0);
    EXPECT_EQ(SaveData::Ins().starNums[0], 0);
}

TEST_F(MonsterObjTest, WhatItGivesGrowsWithItsStars) {
    MonsterObj m(Row(1), 0);
    m.SetStarNum(0);
    EXPECT_EQ(m.totalAddHp(), 50);
    EXPECT_EQ(m.totalAddAp(), 5);
    EXPECT_EQ(m.totalAddDp(), 1);
    // Five stars add five times the gain per star: HP 50 + 10 x 5, attack 5 + 1 x 5, defence 1 + 1
    // x 5.
    m.SetStarNum(5);
    EXPECT_EQ(m.totalAddHp(), 100);
    EXPECT_EQ(m.totalAddAp(), 10);
    EXPECT_EQ(m.totalAddDp(), 6);
    EXPECT_EQ(m.colName(), "<color=#D5D5D5>甲</color>");
}

TEST_F(MonsterObjTest, ACatalogueEntryNeverTouchesTheSaveRecord) {
    MonsterViewObj v(Row(1));
    // An order of -1 stands for no slot: SetStarNum still changes the gains, but there is no place
    // in the record for it to write to.
    EXPECT_EQ(v.listOrder, -1);
    v.SetStarNum(5);
    EXPECT_EQ(v.starNum(), 5);
    EXPECT_EQ(v.totalAddHp(), 100);
    EXPECT_EQ(v.currSkillArr[0], nullptr);  // stars unlock nothing here
    ASSERT_NE(v.handBookSkills[1], nullptr);
    EXPECT_EQ(v.handBookSkills[1]->Id, 2);
    EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(SaveData::Ins().starNums, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(vl::Log::Recent().empty());
}

TEST_F(MonsterObjTest, TheManagerBuildsOneCatalogueEntryPerMonsterRowInTableOrder) {
    // SetUp has already added its own rows, so the tables are dropped before the shipped ones are
    // loaded.
    CfgMgr::Dispose();
    LoadShippedTables();
    const CfgMgr& cfg = CfgMgr::Ins();
    // The sizes must match before the loop, which indexes the entries in step with the rows.
    ASSERT_EQ(cfg.monsterViews.size(), cfg.monsterConfigs.size());
    std::size_t i = 0;
    for (const MonsterConfig& row : cfg.monsterConfigs) {
        const MonsterViewObj& v = *cfg.monsterViews[i++];
        EXPECT_EQ(v.Id, row.Id);
        EXPECT_EQ(v.mName, row.mName);
        EXPECT_EQ(v.listOrder, -1);
        ASSERT_NE(v.handBookSkills[0], nullptr);
        // The composed text, not the template.
        EXPECT_EQ(v.handBookSkills[0]->tip, cfg.skillConfigs.at(v.skillIdArr[0]).tip);
        EXPECT_EQ(v.handBookSkills[0]->tip.find('|'), std::string::npos);
    }
    EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{0, 0, 0, 0, 0}));
}
