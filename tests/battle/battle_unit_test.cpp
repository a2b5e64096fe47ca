/*
 * Checks how a battle unit folds its bonuses into attack and defence, takes damage, steps through
 * a blow, shares the sweep flag and reports its HP ratio. Units are built by hand with small
 * numbers, and a recording view stands in for the animated one, so call order can be compared as a
 * whole list. That view just logs what it is asked to show and never calls back, so the tests
 * invoke Attack, AtkExe, AfterAtkExe and AtkEnd themselves. The sweep flag lives in the shared
 * save record, while HP and stats belong to the unit.
 */
#include "battle/battle_unit.h"

#include "battle/skill_obj.h"
#include "battle_fixture.h"

using battletest::BattleTest;
using battletest::RecordingView;

namespace {

// One row feeds both attack and defence, so the two must fold identically to give the single
// expected value.
struct Fold {
    int base;
    int flat;
    double rate;
    int expected;
};

}  // namespace

TEST_F(BattleTest, CountBasicPropAddsTheFlatPartFirstTruncatesAndClampsAtZero) {
    const Fold cases[] = {
        {100, 20, 0.1, 132},  // (100 + 20) x 1.1
        {10, 0, 0.15, 11},    // 11.5 truncated
        {10, 0, -0.55, 4},    // 4.5 truncated toward zero
        {50, 0, -1.0, 0},     // no attack left
        {50, 0, -1.5, 0},     // negative product clamped
        {50, -60, 0.0, 0},    // a flat debuff larger than the base
        {0, 0, 0.5, 0},
    };
    for (const Fold& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " + " << c.flat << " at " << c.rate);
        BattleUnit u;
        u.atkPoint = c.base;
        u.addApNum = c.flat;
        u.addApRate = c.rate;
        u.defPoint = c.base;
        u.addDpNum = c.flat;
        u.addDpRate = c.rate;
        u.addHpRate = 5;  // the base leaves HP to the subclasses
        u.hp = 40;
        u.CountBasicProp();
        EXPECT_EQ(u.atkPoint, c.expected);
        EXPECT_EQ(u.defPoint, c.expected);
        // If the rate of 5 were applied here, 40 would become 40 x (1 + 5) = 240.
        EXPECT_EQ(u.hp, 40);
    }
}

namespace {

// The damage reported and the HP lost are separate columns because they can differ: 25 damage on
// 10 HP removes just 10.
struct Blow {
    int def;
    int hp;
    int strength;
    int damage;
    int hpAfter;
};

}  // namespace

TEST_F(BattleTest, ABlowDoesStrengthLessDefenceAndStopsAtZeroHp) {
    const Blow cases[] = {
        {5, 100, 20, 15, 85},      {20, 100, 20, 0, 100},  // defence equal to the blow
        {30, 100, 20, 0, 100},  // defence above it: still 0, never a heal
        {0, 10, 25, 25, 0},     // damage is not limited to the HP that was left
        {5, 0, 50, 45, 0},      // already down
        {0, 1, 999999, 999999, 0},
    };
    for (const Blow& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strength << " on def " << c.def);
        BattleUnit u;
        RecordingView v;
        // The link is needed both ways: the unit calls the view through battleSc, and the view
        // reads currHp back through mBattleUnit. Without this line shownHp would stay empty.
        v.mBattleUnit = &u;
        u.battleSc = &v;
        u.defPoint = c.def;
        u.hp = 100;
        u.currHp = c.hp;
        u.BeAttack(c.strength, BeAtkType::CriticalAtk);
        EXPECT_EQ(u.currAtkNum, c.damage);
        EXPECT_EQ(u.currHp, c.hpAfter);
        // The HP bar shows the new value before the hit is shown.
        ASSERT_EQ(v.calls, (std::vector<std::string>{"UpdateView", "BeAtkView"}));
        EXPECT_EQ(v.shownHp, std::vector<int>{c.hpAfter});
        EXPECT_EQ(v.hits, std::vector<BeAtkType>{BeAtkType::CriticalAtk});
    }
}

TEST_F(BattleTest, TheBlowStepsGoThroughTheViewAndTheOpponent) {
    BattleUnit a, b;
    RecordingView va, vb;
    a.Init(&va);
    b.Init(&vb);
    EXPECT_EQ(a.battleSc, &va);
    EXPECT_EQ(a.mBattleCtrl, &ctrl);  // from the provider
    EXPECT_EQ(va.calls, std::vector<std::string>{"UpdateView"});
    // Drops the UpdateView logged by Init, so the next comparison sees what Attack alone asked
    // for.
    va.clear();
    a.beAtkUnit = &b;
    a.atkPoint = 12;
    b.defPoint = 2;
    b.hp = b.currHp = 30;

    a.Attack();
    EXPECT_TRUE(a.haveAtked);
    EXPECT_EQ(va.calls, std::vector<std::string>{"AtkView"});
    EXPECT_EQ(b.currHp, 30);  // the view decides when the blow lands

    // The two steps together land one blow: 12 - 2 = 10 damage, taking 30 HP to 20.
    a.AtkExe();
    a.AfterAtkExe();
    EXPECT_EQ(b.currHp, 20);
    EXPECT_EQ(vb.hits, std::vector<BeAtkType>{BeAtkType::NormalAtk});

    // Gives InitRound a skill to drop; otherwise the null check below could pass without it doing
    // anything.
    a.currSkill = std::make_shared<SkillObj>(SkillConfig{});
    a.InitRound();
    EXPECT_FALSE(a.haveAtked);
    EXPECT_EQ(a.currSkill, nullptr);
}

TEST_F(BattleTest, AtkEndShowsTheFallOnlyAtZeroHp) {
    for (int hp : {1, 0}) {
        BattleUnit u;
        RecordingView v;
        u.battleSc = &v;
        u.currHp = hp;
        u.AtkEnd();
        if (hp > 0)
            EXPECT_EQ(v.calls, std::vector<std::string>{"AtkEndView"});
        else
            EXPECT_EQ(v.calls, (std::vector<std::string>{"AtkEndView", "DieView"}));
    }
}

TEST_F(BattleTest, WithoutAProviderOrAViewAUnitStillResolvesBlows) {
    // Must come before Init, which takes the controller from this provider.
    UIMgr::Ins().links().battleCtrl = nullptr;
    BattleUnit u, foe;
    u.Init(nullptr);
    EXPECT_EQ(u.mBattleCtrl, nullptr);
    u.beAtkUnit = &foe;
    u.atkPoint = 3;
    foe.currHp = 5;
    u.Attack();
    u.AtkExe();
    foe.AtkEnd();
    // 5 HP less a blow of 3, with no view to trigger the landing.
    EXPECT_EQ(foe.currHp, 2);
}

TEST_F(BattleTest, SweepModeIsTheSaveRecordsFlagForBothUnits) {
    // 2 also counts as on, although SetCleanMode writes 1 or 0.
    SaveData::Ins().cleanMode = 2;
    EXPECT_TRUE(BattleUnit::cleanMode());
    BattleUnit hero, monster;
    hero.SetCleanMode(true);
    EXPECT_EQ(SaveData::Ins().cleanMode, 1);
    EXPECT_TRUE(monster.cleanMode());
    monster.SetCleanMode(false);
    EXPECT_EQ(SaveData::Ins().cleanMode, 0);
    EXPECT_FALSE(hero.cleanMode());
}

TEST_F(BattleTest, HpRateAndFullHp) {
    BattleUnit u;
    RecordingView v;
    v.mBattleUnit = &u;
    u.battleSc = &v;
    u.hp = 8;
    u.currHp = 2;
    EXPECT_FLOAT_EQ(u.currHpRate(), 0.25f);
    EXPECT_FLOAT_EQ(v.currHpRate(), 0.25f);
    // Refills currHp to hp before a single refresh, hence one recorded value of 8.
    v.FullHp();
    EXPECT_EQ(u.currHp, 8);
    EXPECT_EQ(v.shownHp, std::vector<int>{8});
    u.hp = 0;
    EXPECT_EQ(u.currHpRate(), 0.0f);  // no division by zero
}
