/*
 * Checks the life of a monster standing on a floor: rolled from the floor's row or restored from a
 * save array, weakened and marked at fight start, then killed for a drop or devoured.
 * InitData(false) rolls new numbers, while LoadSaveDt followed by InitData(true) restores {kind,
 * hp, attack, defence}. Fight start needs the hero and monster linked first, which MakeHero does.
 * What the player would see is read from the calls recorded by the view, which tests clear before
 * the action they count.
 */
#include "battle/monster_unit.h"

#include <map>

#include "battle/hero_unit.h"
#include "battle/monster_obj.h"
#include "battle_fixture.h"

using battletest::RecordingView;

namespace {

// The shipped tables, a run in progress on the normal difficulty, and one
// monster view with its unit.
class MonsterTest : public battletest::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadShippedTables();
        SaveData::Ins().currDiffNum = 1;
        mv.mBattleUnit = &monster;
        monster.Init(&mv);
        mv.clear();
    }
    void RollOnFloor(int floor) {
        // The roll reads its ranges from floorMnstrCfg, so the floor's row has to be set before
        // InitData.
        monster.floorMnstrCfg = &CfgMgr::Ins().GetFloorCfg(floor);
        monster.InitData(false);
    }
    // The hero of the record, with devoured monsters {kind, stars} in its slots.
    void MakeHero(const std::vector<std::pair<int, int>>& slots) {
        SaveData& save = SaveData::Ins();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            save.monsterObjIds[i] = slots[i].first;
            save.starNums[i] = slots[i].second;
        }
        hv.mBattleUnit = &hero;
        hero.Init(&hv);
        // The units are linked both ways: the hero's fight start weakens this monster, and the
        // monster's own fight start looks at the hero's slots.
        hero.beAtkUnit = &monster;
        monster.beAtkUnit = &hero;
        hero.monsterUnit = &monster;
    }

    MonsterUnit monster;
    HeroUnit hero;
    RecordingView mv, hv;
};

}  // namespace

TEST_F(MonsterTest, RandomPerVariesByUpToATenthBelowAndJustUnderATenthAbove) {
    struct Range {
        int num, lo, hi;
    };
    // The spread is a tenth in whole numbers, with the upper end left out: for 1013 it is 101,
    // giving 1013 - 101 = 912 up to 1013 + 101 - 1 = 1113. Below 10 the tenth is 0 and the number
    // stays as it is.
    for (Range r : {Range{0, 0, 0}, Range{9, 9, 9}, Range{15, 14, 15}, Range{100, 90, 109},
                    Range{1013, 912, 1113}}) {
        SCOPED_TRACE(r.num);
        std::map<int, int> seen;
        // The map is sorted by key, so its two ends are the lowest and highest draw. 4000 draws
        // over at most 202 values make missing an end very unlikely.
        for (int i = 0; i < 4000; ++i) ++seen[MonsterUnit::randomPer(r.num)];
        EXPECT_EQ(seen.begin()->first, r.lo);
        EXPECT_EQ(seen.rbegin()->first, r.hi);
    }
}

TEST_F(MonsterTest, ARollDrawsHpAttackDefenceThenTheKindAndClearsOldAdditions) {
    const EveryFloorMonsterConfig& row = CfgMgr::Ins().GetFloorCfg(5);
    vl::Random::Seed(77);
    const int hp = MonsterUnit::randomPer(row.hp);
    const int ap = MonsterUnit::randomPer(row.atkPoint);
    const int dp = MonsterUnit::randomPer(row.defPoint);
    const int kind = CfgMgr::Ins().getRanRes(row.randomId);

    // The same seed replays the same draws, so the roll matches if it draws in the order used
    // above; a reordered or extra draw would shift the numbers.
    vl::Random::Seed(77);
    monster.currStatus = MonsterStatus::Dead;
    monster.addHpRate = -0.5;  // left from the previous monster of this view
    monster.addDpNum = -3;
    RollOnFloor(5);
    EXPECT_EQ(monster.getSaveDt(), (std::vector<int>{kind, hp, ap, dp}));
    EXPECT_EQ(monster.hp, hp);
    EXPECT_EQ(monster.currHp, hp);
    EXPECT_EQ(monster.atkPoint, ap);
    EXPECT_EQ(monster.defPoint, dp);
    ASSERT_NE(monster.monsterConfig, nullptr);
    EXPECT_EQ(monster.monsterConfig->Id, kind);
    EXPECT_EQ(monster.MnstrName(), monster.monsterConfig->mName);
    EXPECT_EQ(monster.currStatus, MonsterStatus::Alive);
}

TEST_F(MonsterTest, TheSaveArrayComesBackThroughTheStoredRecord) {
    monster.LoadSaveDt({7, 95, 12, 3});
    monster.InitData(true);
    EXPECT_EQ(monster.rMnsterId, 7);
    EXPECT_EQ(monster.hp, 95);
    EXPECT_EQ(monster.currHp, 95);
    EXPECT_EQ(monster.atkPoint, 12);
    EXPECT_EQ(monster.defPoint, 3);

    RollOnFloor(12);
    SaveData::Ins().mapMstDts[0] = monster.getSaveDt();
    // An empty array stands for a devoured monster, so it has to come back from the store still
    // empty.
    SaveData::Ins().mapMstDts[1] = {};
    SaveData::Ins().Save();
    // With the old record still in memory, the checks could pass on values that Load never read
    // back.
    SaveData::Dispose();
    SaveData::Ins().Load();
    ASSERT_EQ(SaveData::Ins().mapMstDts[0].size(), 4u);
    EXPECT_TRUE(SaveData::Ins().mapMstDts[1].empty());

    MonsterUnit restored;
    restored.LoadSaveDt(SaveData::Ins().mapMstDts[0]);
    restored.InitData(true);
    EXPECT_EQ(restored.getSaveDt(), monster.getSaveDt());
    EXPECT_EQ(restored.currHp, monster.currHp);
    EXPECT_EQ(restored.atkPoint, monster.atkPoint);
    EXPECT_EQ(restored.MnstrName(), monster.MnstrName());

    // An array of the wrong length is refused with a log entry, and the unit keeps the monster it
    // had.
    restored.LoadSaveDt({7, 1, 2});  // not a monster
    EXPECT_EQ(restored.getSaveDt(), monster.getSaveDt());
    EXPECT_TRUE(vl::Log::Contains("4 numbers"));
}

TEST_F(MonsterTest, TheHerosDebuffsFoldInAtFightStartWithHpLeftAtTheRoll) {
    // Hero 6's own skill: enemy defence -20 % and HP -10 % at fight start.
    SaveData::Ins().currHeroId = 6;
    MakeHero({});
    monster.LoadSaveDt({7, 95, 12, 3});
    monster.InitData(true);
    EXPECT_EQ(monster.currHp, 95);
    // HP 95 x 0.9 = 85.5 and defence 3 x 0.8 = 2.4 lose their fractions, while the maximum stays
    // at the rolled 95.
    hero.BattleStart();
    EXPECT_EQ(monster.hp, 95);
    EXPECT_EQ(monster.currHp, 85);   // 85.5 truncated
    EXPECT_EQ(monster.defPoint, 2);  // 2.4 truncated
    EXPECT_EQ(monster.atkPoint, 12);
    EXPECT_EQ(mv.shownHp.back(), 85);  // the bar starts at 85 of 95
    EXPECT_FLOAT_EQ(monster.currHpRate(), 85.0f / 95.0f);
    EXPECT_EQ(monster.getSaveDt(), (std::vector<int>{7, 95, 12, 3}));  // the roll is saved

    mv.FullHp();  // a revive fills it, then the fight restarts
    EXPECT_EQ(monster.currHp, 95);
    // The debuffs work from the rolled numbers again: taking 20 % off the weakened defence of 2
    // would give 1.6, and so 1.
    hero.BattleStart();
    EXPECT_EQ(monster.currHp, 85);
    EXPECT_EQ(monster.defPoint, 2);
}

TEST_F(MonsterTest, OnlyAKillOutsideSweepModeDrops) {
    struct Case {
        bool sweep;
        bool byRebound;
        int strength;
        bool drops;
    };
    // Defence 3 comes off each blow: 497 kills a monster of 95 HP, while 47 leaves it at 48.
    const Case cases[] = {
        {false, false, 500, true}, {true, false, 500, false}, {false, true, 500, true},
        {true, true, 500, false},  {false, false, 50, false},  // wounded, not killed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.sweep ? "sweep " : "") << (c.byRebound ? "rebound " : "") << c.strength);
        SaveData::Ins().cleanMode = c.sweep;
        monster.LoadSaveDt({7, 95, 12, 3});
        monster.InitData(true);
        mv.clear();
        monster.BeAttack(c.strength, c.byRebound ? BeAtkType::ReboundAtk : BeAtkType::NormalAtk);
        EXPECT_EQ(mv.count("ShowDrop"), c.drops ? 1 : 0);
        // The wounded monster loses 47 of its 48 HP here, so it still stands and drops nothing.
        monster.BeAttack(c.strength);  // a monster already down drops no more
        EXPECT_LE(mv.count("ShowDrop"), 1);
    }
}

TEST_F(MonsterTest, TheStarMarksSayWhatDevouringWouldDo) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> slots;
        int kind;
        const char* mark;  // null: none
    };
    // A held copy below 5 stars decides first, even beside a full one and even for kind 100.
    // Otherwise kind 100 shows its own mark, also with empty slots, where AllowToEat would refuse
    // it.
    const Case cases[] = {
        {"held below full", {{7, 3}}, 7, "ShowStarIco"},
        {"held at full", {{7, 5}}, 7, nullptr},
        {"held at full and again below", {{7, 5}, {7, 2}}, 7, "ShowStarIco"},
        {"not held", {{3, 1}}, 7, nullptr},
        {"star-giver", {{3, 1}}, 100, "ShowColorStarIco"},
        {"star-giver, no slots", {}, 100, "ShowColorStarIco"},
        {"star-giver held below full", {{100, 1}}, 100, "ShowStarIco"},
        {"star-giver held at full", {{100, 5}}, 100, "ShowColorStarIco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // MakeHero writes just the listed slots, so all five are emptied between cases.
        SaveData::Ins().monsterObjIds = {0, 0, 0, 0, 0};
        SaveData::Ins().starNums = {0, 0, 0, 0, 0};
        MakeHero(c.slots);
        monster.LoadSaveDt({c.kind, 95, 12, 3});
        monster.InitData(true);
        mv.clear();
        monster.BattleStart();
        EXPECT_EQ(monster.heroUnit, &hero);
        const int stars = mv.count("ShowStarIco") + mv.count("ShowColorStarIco");
        if (c.mark) {
            EXPECT_EQ(stars, 1);
            EXPECT_EQ(mv.count(c.mark), 1);
        } else {
            EXPECT_EQ(stars, 0);
        }
    }
}

TEST_F(MonsterTest, AMonsterLoadedAsDevouredIgnoresRebuildsUntilItsViewGetsANewFloor) {
    MakeHero({{7, 2}});
    monster.LoadSaveDt({7, 95, 12, 3});
    monster.InitData(true);
    monster.currStatus = MonsterStatus::BeEatenBefore;  // the floor view loaded an empty array

    // Neither a new array nor a fight start brings a devoured monster back: the unit keeps its 95
    // HP and is not given its hero.
    monster.LoadSaveDt({9, 10, 1, 1});
    monster.InitData(true);  // the hero's fight start
    monster.BattleStart();
    EXPECT_EQ(monster.currStatus, MonsterStatus::BeEatenBefore);
    EXPECT_EQ(monster.hp, 95);
    EXPECT_EQ(monster.heroUnit, nullptr);
    EXPECT_EQ(mv.count("ShowStarIco"), 0);

    // The floor view is recycled as a deeper floor: a fresh monster stands there.
    RollOnFloor(14);
    EXPECT_EQ(monster.currStatus, MonsterStatus::Alive);
    const EveryFloorMonsterConfig& row = CfgMgr::Ins().GetFloorCfg(14);
    EXPECT_GE(monster.hp, row.hp - row.hp / 10);
    EXPECT_LE(monster.hp, row.hp + row.hp / 10);
    EXPECT_EQ(monster.currHp, monster.hp);
}
