/*
 * Checks what the tables have in common: reading records into a dictionary by Id, grouping the
 * Random rows, drawing from a group, and turning a fraction into percent text. convertDic fills
 * the dictionary that InitRandom then sorts into randomGroups, and getRanRes draws from those
 * groups by their id. The draw tests skip the first two steps and build groups by hand, passing
 * the roll straight to WeightedRes where the exact result matters.
 */
#include "config/cfg_mgr_parent.h"

#include <gtest/gtest.h>

#include <map>

#include "config/cfg_fixture.h"
#include "config/drop_config.h"
#include "config/every_floor_monster_config.h"
#include "config/random_config.h"
#include "config/skill_config.h"
#include "platform/random.h"

namespace {

std::vector<RandomCell> Group(int type, std::vector<std::pair<int, float>> rows) {
    std::vector<RandomCell> cells;
    int id = 1;
    for (auto [res, p] : rows) {
        RandomConfig c;
        c.Id = id++;
        c.randomId = 7;
        c.randomType = type;
        c.randomRes = res;
        c.probility = p;
        cells.emplace_back(c);
    }
    return cells;
}

// The table name is the class name less six characters, whatever they are.
struct OddRecordNaming {
    // Twelve characters less six leave "Myster", so the cut goes by length and does not look for
    // the word Config.
    static constexpr const char* CLASS_NAME = "MysteryTable";
};

}  // namespace

TEST(CfgMgrParent, WeightedDrawTakesTheFirstCellWhoseRunningSumExceedsTheRoll) {
    auto g = Group(2, {{11, 0.2f}, {12, 0.3f}, {13, 0.5f}});
    struct Case {
        float r;
        int res;
    };
    // The running sums are 0.2, 0.5 and 1.0. A roll of 0.2 is not exceeded by the first sum and so
    // gives 12; a roll of 1.0 is exceeded by none and takes the last cell.
    for (Case c : {Case{0.0f, 11}, Case{0.1999f, 11}, Case{0.2f, 12}, Case{0.4999f, 12},
                   Case{0.5f, 13}, Case{0.99f, 13}, Case{1.0f, 13}})
        EXPECT_EQ(CfgMgrParent::WeightedRes(g, c.r), c.res) << "r = " << c.r;
}

TEST(CfgMgrParent, WeightedDrawFallsBackToTheLastCell) {
    // Weights short of 1: every roll at or past their sum lands on the last row.
    auto shortGroup = Group(2, {{1, 0.2f}, {2, 0.4f}, {3, 0.0f}});
    // The sums run 0.2, 0.6, 0.6, so the last row can come up only through the fallback, its own
    // weight being 0.
    EXPECT_EQ(CfgMgrParent::WeightedRes(shortGroup, 0.5f), 2);
    EXPECT_EQ(CfgMgrParent::WeightedRes(shortGroup, 0.6f), 3);
    EXPECT_EQ(CfgMgrParent::WeightedRes(shortGroup, 1.0f), 3);
    // A drawn blank row (result 0) gives the last row's result instead.
    auto blank = Group(2, {{0, 0.5f}, {4, 0.5f}});
    EXPECT_EQ(CfgMgrParent::WeightedRes(blank, 0.1f), 4);
}

TEST(CfgMgrParent, TheFirstRowDecidesTheRule) {
    CfgMgrParent p;
    // First row says All: weights are ignored, every row comes up.
    p.randomGroups[7] = Group(1, {{1, 1.0f}, {2, 0.0f}, {3, 0.0f}});
    // First row says something unknown: the draw gives 0.
    p.randomGroups[8] = Group(5, {{1, 1.0f}});
    // With equal chances 600 draws bring each row up about 200 times, so the bound of 120 leaves a
    // wide margin, and the fixed seed makes the run repeatable.
    vl::Random::Seed(42);
    std::map<int, int> seen;
    for (int i = 0; i < 600; ++i) ++seen[p.getRanRes(7)];
    ASSERT_EQ(seen.size(), 3u);
    for (auto [res, n] : seen) EXPECT_GT(n, 120) << res;
    EXPECT_EQ(p.getRanRes(8), 0);
    // An unknown group is an exception, unlike an unknown rule, which gives 0.
    EXPECT_THROW(p.getRanRes(99), std::out_of_range);
}

TEST(CfgMgrParent, DbToPerctTxt) {
    struct Case {
        double num;
        const char* text;
    };
    // The sign is dropped, and binary rounding must not show: 0.07 * 100 comes out slightly above
    // 7 in a double, yet the text is "7%".
    for (Case c : {Case{0.05, "5%"}, Case{0.125, "12.5%"}, Case{-0.3, "30%"}, Case{0.07, "7%"},
                   Case{0, "0%"}, Case{1.5, "150%"}, Case{0.333, "33.3%"}, Case{0.0001, "0.01%"}})
        EXPECT_EQ(CfgMgrParent::DbToPerctTxt(c.num), c.text) << c.num;
}

TEST(CfgMgrParent, TablesAreFoundByTheRecordClassName) {
    EXPECT_EQ(CfgMgrParent::TablePath<EveryFloorMonsterConfig>(),
              "Qorin/JsonCfg/EveryFloorMonster");
    EXPECT_EQ(CfgMgrParent::TablePath<SkillConfig>(), "Qorin/JsonCfg/Skill");
    EXPECT_EQ(CfgMgrParent::TableName<OddRecordNaming>(), "Myster");
}

class ConvertDic : public cfgtest::CfgTest {};

TEST_F(ConvertDic, KeysRecordsByIdInTableOrderAndGroupsEveryRowOnce) {
    CfgMgrParent p;
    CfgDict<RandomConfig> rows;
    p.convertDic(rows);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.at(5).randomRes, 2);
    EXPECT_FLOAT_EQ(rows.at(5).probility, 0.1f);
    std::vector<int> order;
    for (const RandomConfig& r : rows) order.push_back(r.Id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    p.InitRandom(rows);
    ASSERT_EQ(p.randomGroups.size(), 3u);
    ASSERT_EQ(p.randomGroups.at(1).size(), 3u);
    EXPECT_EQ(p.randomGroups.at(1)[2].randomRes, 100);
    // Building twice appends every row twice.
    p.InitRandom(rows);
    EXPECT_EQ(p.randomGroups.at(1).size(), 6u);
}

TEST_F(ConvertDic, ARepeatedIdNamesBothRecords) {
    cfgtest::TableCopy copy(cfgtest::FixtureRes());
    copy.Edit("Drop", [](nlohmann::json& j) {
        j.push_back({{"Id", 1}, {"dName", "重复"}, {"gold", 1}});
    });
    UseResources(copy.root());
    CfgMgrParent p;
    CfgDict<DropConfig> drops;
    try {
        p.convertDic(drops);
        FAIL() << "a repeated Id was accepted";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(),
                     "table Drop, record [2] (Id 1), field \"Id\": repeats the Id of record [0]");
    }
}
