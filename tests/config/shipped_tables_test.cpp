// The content the game ships with (res/Qorin/JsonCfg) loads and meets what the
// code relies on, plus the shape the design asks of it.
#include <gtest/gtest.h>

#include <set>

#include "config/cfg_fixture.h"
#include "config/cfg_mgr.h"
#include "shell/some_utils.h"
#include "config/const_cfg.h"
#include "config/the_utils.h"

namespace {

class ShippedTables : public cfgtest::CfgTest {
  protected:
    GameLinks Links() override {
        // Only the resource root changes; the other links stay those of CfgTest.
        GameLinks links = CfgTest::Links();
        links.resourceRoot = cfgtest::ShippedRes();
        return links;
    }
    // Init runs for each test, so a shipped table that breaks one of its rules throws here and
    // fails every test of this fixture.
    void SetUp() override {
        CfgTest::SetUp();
        CfgMgr::Ins().Init();
    }
    CfgMgr& c() { return CfgMgr::Ins(); }
    bool IsGrade(int v) { return v >= 1 && v <= 5; }
    bool HasChinese(const std::string& s) {
        // The unsigned type matters: where plain char is signed, bytes from 0x80 up are negative
        // and the comparison would never hold. Any byte outside ASCII counts as Chinese here.
        for (unsigned char ch : s)
            if (ch >= 0x80) return true;
        return false;
    }
    const EveryFloorMonsterConfig& Floor(int diff, int n) {
        // Twenty rows per difficulty: floor 7 of difficulty 3 is Id 7 + 20 * 2 = 47.
        return c().everyFloorMonsterConfigs.at(n + 20 * (diff - 1));
    }
};

}  // namespace

TEST_F(ShippedTables, HeroesStartWithAFreeOneAndEachHasItsOwnSkill) {
    ASSERT_TRUE(c().heroConfigs.contains(1));
    EXPECT_EQ(c().heroConfigs.at(1).price, 0);
    EXPECT_GE(c().heroConfigs.size(), 5u);
    std::set<int> skills;
    // Below 0, so that the free hero at the head of the list passes the strict comparison.
    int lastPrice = -1;
    for (const HeroConfig& h : c().heros) {
        EXPECT_TRUE(HasChinese(h.mName)) << h.Id;
        EXPECT_TRUE(skills.insert(h.skillId).second) << "hero " << h.Id << " shares a skill";
        EXPECT_GT(h.price, lastPrice) << "the hero list is ordered by price";
        lastPrice = h.price;
    }
}

TEST_F(ShippedTables, EveryFloorOfEveryDifficultyDrawsMonstersAndDrops) {
    for (int d = 1; d <= 3; ++d) {
        // Both start afresh for each difficulty. The tier may stay or rise from one floor to the
        // next but not fall.
        int lastTier = 1, wishPools = 0;
        for (int n = 1; n <= 20; ++n) {
            const EveryFloorMonsterConfig& f = Floor(d, n);
            SCOPED_TRACE("difficulty " + std::to_string(d) + " floor " + std::to_string(n));
            EXPECT_TRUE(IsGrade(f.stepNum));
            EXPECT_TRUE(c().dropConfigs.contains(f.stepNum));
            EXPECT_GE(f.stepNum, lastTier);
            lastTier = f.stepNum;
            ASSERT_TRUE(c().randomGroups.count(f.randomId));
            for (const RandomCell& cell : c().randomGroups.at(f.randomId))
                EXPECT_TRUE(c().monsterConfigs.contains(cell.randomRes)) << cell.Id;
            // A wishRdId of 0 means the floor has no wish draw; a positive one names a group in
            // the same randomGroups as the monsters.
            if (f.wishRdId > 0) {
                ++wishPools;
                ASSERT_TRUE(c().randomGroups.count(f.wishRdId));
                for (const RandomCell& cell : c().randomGroups.at(f.wishRdId))
                    EXPECT_TRUE(c().wishConfigs.contains(cell.randomRes)) << cell.Id;
            }
            // Floor 1 has nothing to be compared with: Floor(2, 0) would be Id 20, the last floor
            // of difficulty 1.
            if (n > 1) {
                const EveryFloorMonsterConfig& up = Floor(d, n - 1);
                EXPECT_GT(f.hp, up.hp);
                EXPECT_GT(f.atkPoint, up.atkPoint);
                EXPECT_GT(f.defPoint, up.defPoint);
            }
            if (d > 1) {
                const EveryFloorMonsterConfig& easier = Floor(d - 1, n);
                EXPECT_GT(f.hp, easier.hp);
                EXPECT_GT(f.atkPoint, easier.atkPoint);
                // Defence may stay the same between difficulties, while hp and attack have to
                // rise.
                EXPECT_GE(f.defPoint, easier.defPoint);
            }
        }
        EXPECT_EQ(Floor(d, 1).stepNum, 1);
        EXPECT_EQ(Floor(d, 20).stepNum, 5);
        EXPECT_GE(wishPools, 2) << "difficulty " << d;
        EXPECT_EQ(Floor(d, 20).wishRdId, 0) << "nothing to sweep for after the last floor";
    }
}

TEST_F(ShippedTables, DrawGroupsAreWeightedToOneAndShowTheStarMonsterNowAndThen) {
    int groupsWithStar = 0;
    for (const auto& [id, cells] : c().randomGroups) {
        SCOPED_TRACE("group " + std::to_string(id));
        // The first row's rule holds for the whole group, and the weights count only under the
        // weighted rule. If they summed to 0.9, the last row would gain the missing 0.1 through
        // the fallback.
        if (cells.front().randomType == static_cast<int>(RandomType::Probility)) {
            double sum = 0;
            for (const RandomCell& cell : cells) sum += cell.probility;
            EXPECT_NEAR(sum, 1.0, 1e-3);
        }
        for (const RandomCell& cell : cells) {
            if (cell.randomRes != ConstCfg::CMN_MNSTR_ID) continue;
            ++groupsWithStar;
            EXPECT_LE(cell.probility, 0.1f);
        }
    }
    EXPECT_GE(groupsWithStar, 3);
}

TEST_F(ShippedTables, MonsterFamiliesOfFourWithTwoSkillsEach) {
    for (int id = 1; id <= 20; ++id) {
        SCOPED_TRACE("monster " + std::to_string(id));
        ASSERT_TRUE(c().monsterConfigs.contains(id));
        const MonsterConfig& m = c().monsterConfigs.at(id);
        EXPECT_TRUE(IsGrade(m.lvlOrder));
        EXPECT_TRUE(HasChinese(m.mName));
        // Families are Ids 1 to 4, 5 to 8 and so on. Id 5 gives 0 and is not compared with Id 4,
        // while Id 6 gives 1 and must outrank Id 5.
        if ((id - 1) % 4 > 0) {
            EXPECT_GT(m.lvlOrder, c().monsterConfigs.at(id - 1).lvlOrder)
                << "rarity rises in a family";
        }
        std::vector<int> skills = SomeUtils::SpliteCfg(m.skillId);
        ASSERT_EQ(skills.size(), 2u);
        EXPECT_EQ(c().skillConfigs.at(skills[0]).learnStar, 3);
        EXPECT_EQ(c().skillConfigs.at(skills[1]).learnStar, 5);
        EXPECT_GT(m.hp, 0);
        EXPECT_GT(m.hpAdd + m.apAdd + m.dpAdd, 0);
    }
    ASSERT_TRUE(c().monsterConfigs.contains(ConstCfg::CMN_MNSTR_ID));
    std::set<int> grades;
    for (const MonsterConfig& m : c().monsterConfigs) grades.insert(m.lvlOrder);
    // Comparing whole sets works both ways: no grade goes unused and none lies outside 1 to 5.
    EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ShippedTables, SkillsUseEffectTypesWithTheRightSign) {
    // Rates that only act on the hero: a negative value would do nothing.
    const std::set<int> heroOnly = {4, 5, 10, 11, 13, 15};
    const std::set<int> valued = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 15};
    for (const SkillConfig& s : c().skillConfigs) {
        SCOPED_TRACE("skill " + std::to_string(s.Id) + " " + s.tip);
        EXPECT_TRUE(HasChinese(s.skillName));
        // Init has already turned the template into the finished text, so no separator may be left
        // in it.
        EXPECT_EQ(s.tip.find('|'), std::string::npos);
        for (auto [type, num] : {std::pair{s.type_1, s.num_1}, std::pair{s.type_2, s.num_2}}) {
            // A type of 0 or less marks an unused effect slot, whose number is not checked.
            if (type <= 0) continue;
            EXPECT_TRUE(valued.count(type)) << type;
            EXPECT_NE(num, 0);
            if (heroOnly.count(type)) {
                EXPECT_GT(num, 0);
            }
            // The text shows only the magnitude, -0.3 as "30%", so the words have to say whom the
            // effect hits.
            if (num < 0) {
                EXPECT_NE(s.tip.find("敌人"), std::string::npos)
                    << "a debuff says it hits the enemy";
            }
        }
    }
}

TEST_F(ShippedTables, DropsWishesAndTalents) {
    for (int id = 1; id <= 5; ++id) {
        ASSERT_TRUE(c().dropConfigs.contains(id));
        if (id > 1) {
            EXPECT_GT(c().dropConfigs.at(id).gold, c().dropConfigs.at(id - 1).gold);
        }
    }
    for (int id = 1; id <= 7; ++id) {
        ASSERT_TRUE(c().wishConfigs.contains(id));
        const WishConfig& w = c().wishConfigs.at(id);
        EXPECT_TRUE(IsGrade(w.lvl));
        EXPECT_GT(w.probility, 0);
        EXPECT_LT(w.probility, 1);
        EXPECT_TRUE(HasChinese(w.tip));
    }
    ASSERT_EQ(c().talentCfgObjs.size(), 4u);
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE("talent " + std::to_string(id));
        // The objects follow the order of the table, so index id - 1 holds this talent only if the
        // shipped rows are in Id order, which the next check confirms.
        const TalentCfgObj& t = *c().talentCfgObjs[static_cast<size_t>(id - 1)];
        EXPECT_EQ(t.Id, id);
        ASSERT_GE(t.nums.size(), 5u);
        ASSERT_GE(t.prices.size(), 5u);
        for (size_t k = 0; k < 5; ++k) {
            // The first level is compared with 0 and so must be positive; each later one must
            // exceed the level before it.
            EXPECT_GT(t.nums[k], k ? t.nums[k - 1] : 0.0);
            EXPECT_LT(t.nums[k], 1.0) << "values are fractions";
            EXPECT_GT(t.prices[k], k ? t.prices[k - 1] : 0);
        }
        // The label is the tip less its last character, so a tip of a single character would leave
        // it empty.
        EXPECT_FALSE(t.inititalTip.empty());
    }
}
