#include "config/cfg_mgr.h"

#include <gtest/gtest.h>

#include "config/cfg_fixture.h"
#include "config/the_utils.h"

class CfgMgrTest : public cfgtest::CfgTest {
  protected:
    CfgMgr& Loaded() {
        CfgMgr::Ins().Init();
        return CfgMgr::Ins();
    }
};

TEST_F(CfgMgrTest, LoadsEveryTableIntoItsDictionary) {
    CfgMgr& c = Loaded();
    EXPECT_EQ(c.skillConfigs.size(), 5u);
    EXPECT_EQ(c.randomConfigs.size(), 7u);
    EXPECT_EQ(c.everyFloorMonsterConfigs.size(), 60u);
    EXPECT_EQ(c.monsterConfigs.size(), 3u);
    EXPECT_EQ(c.dropConfigs.size(), 2u);
    EXPECT_EQ(c.wishConfigs.size(), 2u);
    EXPECT_EQ(c.talent.size(), 2u);
    EXPECT_EQ(c.monsterConfigs.at(2).skillId, "3|4");
    EXPECT_FLOAT_EQ(c.wishConfigs.at(2).probility, 0.5f);
    // The hero table twice, as two independent sets of records.
    ASSERT_EQ(c.heros.size(), 2u);
    EXPECT_NE(&c.heros.at(1), &c.heroConfigs.at(1));
    EXPECT_EQ(c.heros.at(2).mName, "后来者");
    EXPECT_EQ(c.randomGroups.at(9).size(), 2u);
    EXPECT_TRUE(vl::Log::Contains("config: 5 skills"));
}

TEST_F(CfgMgrTest, ComposesSkillTextsFromTheirTemplates) {
    CfgMgr& c = Loaded();
    struct Case {
        int id;
        const char* text;
    };
    for (Case k : {
             Case{1, "攻击+5 "},        // trailing "|": the value, then one space
             Case{2, "前后"},           // a type without a value shows only the pieces
             Case{3, "防御提升12.5%"},  // no "|": the template, then the value
             Case{4,
                  "生命提升5%，敌人攻击降低30%。"},  // two effects; the debuff shows its magnitude
         }) {
        EXPECT_EQ(c.skillConfigs.at(k.id).tip, k.text) << "skill " << k.id;
    }
    // One effect and more pieces than it needs: the second piece is kept, the rest dropped.
    EXPECT_EQ(c.skillConfigs.at(5).tip, "a40b");
}

TEST_F(CfgMgrTest, ValueTextByEffectType) {
    struct Case {
        int type;
        double num;
        const char* text;
    };
    for (Case k : {Case{1, -5.7, "5"}, Case{2, 5.7, "5"}, Case{3, 12, "12"}, Case{4, 0.05, "5%"},
                   Case{5, 0.3, "30%"}, Case{6, -0.1, "10%"}, Case{7, 0.2, "20%"},
                   Case{8, 0.125, "12.5%"}, Case{10, 0.1, "10%"}, Case{11, 0.01, "1%"},
                   Case{13, 0.05, "5%"}, Case{15, 0.5, "50%"}, Case{0, 3, ""}, Case{9, 3, ""},
                   Case{12, 1, ""}, Case{14, 0.5, ""}, Case{16, 0.5, ""}, Case{-2, 5, ""}})
        EXPECT_EQ(CfgMgr::getTipStr(k.type, k.num), k.text) << "type " << k.type;
}

TEST_F(CfgMgrTest, FloorRowsAreKeyedByFloorAndDifficulty) {
    CfgMgr& c = Loaded();
    SaveData& s = SaveData::Ins();
    s.currDiffNum = 2;
    EXPECT_EQ(c.GetFloorCfg(1).Id, 21);
    EXPECT_EQ(c.GetFloorCfg(20).Id, 40);
    EXPECT_EQ(c.GetFloorCfg(20).hp, 220);
    s.currDiffNum = 3;
    EXPECT_EQ(c.GetFloorCfg(7).Id, 47);
    EXPECT_THROW(c.GetFloorCfg(21), std::out_of_range);
    s.currDiffNum = 0;  // no run in progress
    EXPECT_THROW(c.GetFloorCfg(1), std::out_of_range);
}

TEST(TheUtils, GradeColours) {
    EXPECT_EQ(TheUtils::GetColStr("第3层", 3), "<color=#009DFF>第3层</color>");
    EXPECT_EQ(TheUtils::GetColStr("x", 5), "<color=#E78802>x</color>");
    EXPECT_EQ(TheUtils::GetColStr("x", 0), "<color=>x</color>");
    EXPECT_THROW(TheUtils::GetColStr("x", 6), std::out_of_range);
}

TEST_F(CfgMgrTest, TalentObjectsFollowTheSavedLevel) {
    SaveData::Ins().talLvls = {0, 0, 4, 0};
    CfgMgr& c = Loaded();
    ASSERT_EQ(c.talentCfgObjs.size(), 2u);
    TalentCfgObj& hp = *c.talentCfgObjs[0];
    TalentCfgObj& dp = *c.talentCfgObjs[1];

    EXPECT_EQ(hp.prices, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(hp.lvl(), 0);
    EXPECT_EQ(hp.currNum, 0);
    hp.SetLvl(1);
    EXPECT_DOUBLE_EQ(hp.currNum, 0.05);
    hp.SetLvl(5);
    EXPECT_DOUBLE_EQ(hp.currNum, 0.3);
    EXPECT_EQ(SaveData::Ins().talLvls[0], 5);  // in memory at once...
    EXPECT_FALSE(store().Exists("save"));      // ...on disk only at the next save
    hp.SetLvl(0);
    EXPECT_EQ(hp.currNum, 0);

    // Talent 3 took its level from the record; extra levels in the table are kept.
    EXPECT_EQ(dp.lvl(), 4);
    EXPECT_DOUBLE_EQ(dp.currNum, 0.4);
    EXPECT_EQ(dp.nums.size(), 6u);
    EXPECT_EQ(dp.prices[0], 5);

    // The label loses exactly its last character, a Chinese one included.
    EXPECT_EQ(hp.inititalTip, "生命+");
    EXPECT_EQ(dp.inititalTip, "防御+");
    TalentConfig row = c.talent.at(1);
    row.tip = "提升";
    EXPECT_EQ(TalentCfgObj(row).inititalTip, "提");
}
