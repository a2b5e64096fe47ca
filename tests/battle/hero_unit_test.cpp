#include "battle/hero_unit.h"

#include <array>

#include "battle/monster_unit.h"
#include "battle/skill_obj.h"
#include "battle_fixture.h"

using battletest::RecordingView;

namespace {

constexpr int kHeroSkill = 900;
constexpr int kMonsterKind = 7;

// A hero of row 100/10/5 whose own skill is given by each test, and a monster
// of kind 7 standing opposite.
class HeroTest : public battletest::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        AddMonsterRow({kMonsterKind, "骨甲守墓人", "", 95, 12, 3});
    }

    void MakeHero(int type1, double num1, int type2 = 0, double num2 = 0, int hp = 100,
                  int atk = 10, int def = 5) {
        AddSkill(kHeroSkill, type1, num1, type2, num2);
        AddHero(1, hp, atk, def, kHeroSkill);
        SaveData::Ins().currHeroId = 1;
        d->hv.mBattleUnit = &d->hero;
        d->mv.mBattleUnit = &d->monster;
        d->hero.Init(&d->hv);
        d->monster.Init(&d->mv);
        d->hv.clear();
    }
    // The monster as saved {kind 7, hp, atk, def}, facing the hero.
    void MakeMonster(int hp, int atk, int def) {
        d->monster.LoadSaveDt({kMonsterKind, hp, atk, def});
        d->monster.InitData(true);
        d->hero.beAtkUnit = &d->monster;
        d->monster.beAtkUnit = &d->hero;
        d->hero.monsterUnit = &d->monster;
        d->mv.clear();
    }

    // A fresh set of tables, save record, hero and monster, for each case of a table.
    void Fresh() {
        CfgMgr::Dispose();
        SaveData::Dispose();
        AddMonsterRow({kMonsterKind, "骨甲守墓人", "", 95, 12, 3});
        d = std::make_unique<Duel>();
    }

    struct Duel {
        HeroUnit hero;
        MonsterUnit monster;
        RecordingView hv, mv;
    };
    std::unique_ptr<Duel> d = std::make_unique<Duel>();
};

// The additions and rates as one row: hp/ap/dp flat, hp/ap/dp rate, then
// critical, rebound, dodge, suck blood, restore, gold.
using Snap = std::array<double, 12>;

Snap HeroSnap(const HeroUnit& h) {
    return {double(h.addHpNum), double(h.addApNum), double(h.addDpNum), h.addHpRate,
            h.addApRate,        h.addDpRate,        h.criticalRate,     h.reboundRate,
            h.dodgeRate,        h.suckBlookRate,    h.restoreHpRate,    h.goldAddRate};
}
Snap MonsterSnap(const BattleUnit& m) {
    return {double(m.addHpNum),
            double(m.addApNum),
            double(m.addDpNum),
            m.addHpRate,
            m.addApRate,
            m.addDpRate,
            0,
            0,
            0,
            0,
            0,
            0};
}

}  // namespace

TEST_F(HeroTest, TheHerosRowAndOwnSkillGiveItsNumbers) {
    MakeHero(7, 0.2);  // attack +20 %, no second effect
    EXPECT_EQ(d->hero.atkPoint, 12);
    EXPECT_EQ(d->hero.defPoint, 5);
    EXPECT_EQ(d->hero.hp, 100);
    EXPECT_EQ(d->hero.currHp, 100);
    ASSERT_EQ(d->hero.skills.size(), 1u);
    EXPECT_EQ(d->hero.skills[0], d->hero.heroSkill);
    EXPECT_EQ(d->hero.heroSkill->lvlOrder, 1);
    EXPECT_EQ(d->hero.heroSkill->ownerName, "试炼者");
    EXPECT_EQ(d->hero.battleSc, &d->hv);
    EXPECT_EQ(d->hero.mBattleCtrl, &ctrl);
}

TEST_F(HeroTest, EachEffectCodeActsOnTheHeroWhenPositiveAndOnTheMonsterWhenNegative) {
    // code, the Snap entry it moves on the hero, the one on the monster (-1: none)
    struct Code {
        int type;
        int onHero;
        int onMonster;
    };
    const Code codes[] = {{1, 0, 0},   {2, 1, 1},    {3, 2, 2},    {4, 6, -1},   {5, 7, -1},
                          {6, 3, 3},   {7, 4, 4},    {8, 5, 5},    {9, -1, -1},  {10, 8, -1},
                          {11, 9, -1}, {12, -1, -1}, {13, 10, -1}, {14, -1, -1}, {15, 11, -1},
                          {0, -1, -1}, {16, -1, -1}};
    for (const Code& c : codes) {
        for (double v : {2.7, -2.7, 0.0}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << v);
            Fresh();
            // Put the pair second, behind a neutral first effect, so both
            // effects of a skill are seen to act.
            MakeHero(0, 0, c.type, v);
            MakeMonster(95, 12, 3);
            d->hero.BattleStart();
            const bool flat = c.type >= 1 && c.type <= 3;
            const double applied = flat ? (v > 0 ? 2 : -2) : v;  // flat values truncate toward 0
            Snap heroWant{}, monsterWant{};
            if (v > 0 && c.onHero >= 0) heroWant[static_cast<std::size_t>(c.onHero)] = applied;
            if (v < 0 && c.onMonster >= 0)
                monsterWant[static_cast<std::size_t>(c.onMonster)] = applied;
            EXPECT_EQ(HeroSnap(d->hero), heroWant);
            EXPECT_EQ(MonsterSnap(d->monster), monsterWant);
        }
    }
}

TEST_F(HeroTest, ADebuffWeakensEachMonsterAtFightStartOnceAndLeavesTheHeroAlone) {
    MakeHero(8, -0.1);  // enemy defence -10 %
    EXPECT_EQ(d->hero.defPoint, 5);
    MakeMonster(95, 12, 20);
    EXPECT_EQ(d->monster.defPoint, 20);
    d->hero.BattleStart();
    EXPECT_EQ(d->monster.defPoint, 18);
    EXPECT_NEAR(d->monster.addDpRate, -0.1, 1e-12);
    EXPECT_EQ(d->mv.count("UpdateView"), 1);  // the monster's bar shows its new numbers

    // A revive restarts the fight against the same monster: weakened once.
    for (int restart = 0; restart < 3; ++restart) {
        d->mv.FullHp();
        d->hero.BattleStart();
    }
    EXPECT_EQ(d->monster.defPoint, 18);
    EXPECT_NEAR(d->monster.addDpRate, -0.1, 1e-12);
}

TEST_F(HeroTest, TalentsAddToSkillsOfTheSameEffectAndNothingAtLevelZero) {
    struct Case {
        int lvl;
        int atk;
    };
    for (Case c : {Case{0, 12}, Case{1, 13}, Case{5, 17}}) {
        SCOPED_TRACE(c.lvl);
        Fresh();
        AddTalent(2, 7, c.lvl);  // attack +10 % per level
        MakeHero(7, 0.2);
        EXPECT_EQ(d->hero.atkPoint, c.atk);
    }
}

TEST_F(HeroTest, TheHerosBlowNormalCriticalAndSweep) {
    MakeHero(0, 0, 0, 0, 100, 15, 5);
    MakeMonster(2000000, 1, 5);

    d->hero.AtkExe();
    EXPECT_EQ(d->monster.currAtkNum, 10);
    EXPECT_EQ(d->mv.hits.back(), BeAtkType::NormalAtk);

    d->hero.criticalRate = 1;  // every blow critical: 2 x 15 - 5
    for (int i = 0; i < 5; ++i) {
        d->hero.AtkExe();
        EXPECT_EQ(d->monster.currAtkNum, 25);
        EXPECT_EQ(d->mv.hits.back(), BeAtkType::CriticalAtk);
    }

    SaveData::Ins().cleanMode = 1;  // sweep: no critical, a fixed huge blow
    d->hero.AtkExe();
    EXPECT_EQ(d->monster.currAtkNum, 999999 - 5);
    EXPECT_EQ(d->mv.hits.back(), BeAtkType::NormalAtk);
}

TEST_F(HeroTest, SuckBloodHealsFromTheFullDamageUpToTheMaximum) {
    struct Case {
        double rate;
        bool sweep;
        int monsterDef;
        int currHp;
        int heal;  // shown
        int hpAfter;
    };
    const Case cases[] = {
        {0.5, false, 0, 50, 5, 55},      // 10 damage
        {0.25, false, 0, 50, 2, 52},     // 2.5 truncated
        {0.5, false, 40, 50, 0, 50},     // no damage: "+0" still shown
        {0.01, true, 0, 50, 9999, 100},  // sweep damage 999999, capped at max
        {0.01, false, 0, 100, 0, 100},   // 0.1 truncated at full HP
        {0.0, false, 0, 50, -1, 50},     // no suck blood: no tip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << (c.sweep ? " sweep" : ""));
        Fresh();
        MakeHero(0, 0);
        MakeMonster(95, 12, c.monsterDef);
        SaveData::Ins().cleanMode = c.sweep ? 1 : 0;
        d->hero.suckBlookRate = c.rate;
        d->hero.currHp = c.currHp;
        d->hero.AtkExe();
        d->hero.AfterAtkExe();
        EXPECT_EQ(d->hero.currHp, c.hpAfter);
        if (c.heal < 0)
            EXPECT_TRUE(d->hv.heals.empty());
        else
            EXPECT_EQ(d->hv.heals, std::vector<int>{c.heal});
    }
}

TEST_F(HeroTest, AReceivedBlowIsReflectedFromItsFullStrengthEvenWhenDodged) {
    struct Case {
        double rebound;
        double dodge;
        int monsterDef;
        int monsterTakes;  // -1: no rebound at all
        int heroTakes;
        BeAtkType heroHit;
    };
    const Case cases[] = {
        {0.3, 0, 0, 7, 20, BeAtkType::NormalAtk},   // 7.5 truncated, before the hero's defence
        {0.3, 0, 10, 0, 20, BeAtkType::NormalAtk},  // the monster's defence applies
        {0.3, 1, 0, 7, 0, BeAtkType::DodgeAtk},     // dodged and still reflected
        {0, 1, 0, -1, 0, BeAtkType::DodgeAtk},     {0, 0, 0, -1, 20, BeAtkType::NormalAtk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rebound " << c.rebound << " dodge " << c.dodge);
        Fresh();
        MakeHero(0, 0);  // defence 5
        MakeMonster(95, 25, c.monsterDef);
        d->hero.reboundRate = c.rebound;
        d->hero.dodgeRate = c.dodge;
        d->monster.AtkExe();  // a blow of 25
        EXPECT_EQ(d->hero.currAtkNum, c.heroTakes);
        EXPECT_EQ(d->hero.currHp, 100 - c.heroTakes);
        EXPECT_EQ(d->hv.hits, std::vector<BeAtkType>{c.heroHit});
        if (c.monsterTakes < 0) {
            EXPECT_TRUE(d->mv.hits.empty());
        } else {
            EXPECT_EQ(d->mv.hits, std::vector<BeAtkType>{BeAtkType::ReboundAtk});
            EXPECT_EQ(d->monster.currHp, 95 - c.monsterTakes);
        }
    }
}

TEST_F(HeroTest, TheRoundStartHealShowsItsTipEvenForZero) {
    struct Case {
        int hp;
        int currHp;
        double rate;
        int heal;  // shown; -1 for no tip
        int hpAfter;
    };
    const Case cases[] = {
        {200, 100, 0.05, 10, 110},
        {10, 5, 0.05, 0, 5},        // 0.5 truncated: "+0"
        {200, 195, 0.05, 10, 200},  // capped at the maximum
        {200, 100, 0, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " at " << c.rate);
        Fresh();
        MakeHero(13, c.rate, 0, 0, c.hp);
        EXPECT_NEAR(d->hero.restoreHpRate, c.rate, 1e-12);
        d->hero.currHp = c.currHp;
        d->hero.haveAtked = true;
        d->hero.InitRound();
        EXPECT_FALSE(d->hero.haveAtked);
        EXPECT_EQ(d->hero.currHp, c.hpAfter);
        if (c.heal < 0)
            EXPECT_TRUE(d->hv.heals.empty());
        else
            EXPECT_EQ(d->hv.heals, std::vector<int>{c.heal});
    }
}

TEST_F(HeroTest, AnUnknownHeroInTheSaveFallsBackToTheFirstHero) {
    AddSkill(kHeroSkill, 0, 0);
    AddHero(1, 100, 10, 5, kHeroSkill);
    SaveData::Ins().currHeroId = 42;
    d->hero.Init(&d->hv);
    ASSERT_NE(d->hero.heroConfig, nullptr);
    EXPECT_EQ(d->hero.heroConfig->Id, 1);
    EXPECT_TRUE(vl::Log::Contains("hero 42"));
}
