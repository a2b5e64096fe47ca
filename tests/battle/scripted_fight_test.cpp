// A whole fight between the real hero and monster units, built from the
// shipped tables, on the engine's clock: views that play the blow sequence
// with the game's waits (no drawing) and a controller that runs the rounds
// as the run panel does.

#include <algorithm>
#include <climits>

#include "battle/hero_unit.h"
#include "battle/monster_unit.h"
#include "battle_fixture.h"
#include "shell/some_utils.h"

namespace {

// Plays the blow sequence of its unit on game time and remembers every HP
// it was asked to show.
class TimedView : public vl::ComponentOf<TimedView, BattleSc> {
  public:
    int lowestHp = INT_MAX;
    int highestHp = INT_MIN;
    int maxHp = 0;
    int blows = 0, hits = 0, falls = 0, drops = 0, crits = 0, heals = 0;

    void UpdateView() override {
        lowestHp = std::min(lowestHp, mBattleUnit->currHp);
        highestHp = std::max(highestHp, mBattleUnit->currHp);
        maxHp = mBattleUnit->hp;
    }
    void AtkView() override {
        ++blows;
        BattleUnit* u = mBattleUnit;
        SomeUtils::WaitOneFrame([u] {
            u->AtkExe();
            u->AfterAtkExe();
        });
        SomeUtils::WaitTimeCall(BE_ATK_BACK_TIME + BE_ATK_BACK_WAIT_TIME + 0.1f, [this, u] {
            AtkEndView();
            if (u->mBattleCtrl) u->mBattleCtrl->NextAtk();
        });
    }
    void BeAtkView(BeAtkType type) override {
        ++hits;
        crits += type == BeAtkType::CriticalAtk;
        if (type == BeAtkType::ReboundAtk) return;  // tip only, no knock-back
        BattleUnit* u = mBattleUnit;
        SomeUtils::WaitTimeCall(BE_ATK_BACK_WAIT_TIME + BE_ATK_BACK_TIME, [u] { u->AtkEnd(); });
    }
    void DieView() override { ++falls; }
    void addHpView(int) override { ++heals; }
    void ShowDrop() override { ++drops; }
};

// The rounds: 0.2 s, the hero's blow, the monster's blow; the end of the
// fight is checked before every blow, the monster first.
class FightCtrl : public IBattleCtrl {
  public:
    enum class End { None, Won, Lost };
    HeroUnit* hero = nullptr;
    MonsterUnit* monster = nullptr;
    End end = End::None;
    int rounds = 0;
    int roundI = 0;

    void InitFloor() override {
        hero->beAtkUnit = monster;
        monster->beAtkUnit = hero;
        hero->BattleStart();
        monster->BattleStart();
        roundStart();
    }
    void NextAtk() override {
        if (monster->currHp <= 0) {
            end = End::Won;
            return;
        }
        if (hero->currHp <= 0) {
            end = End::Lost;
            return;
        }
        if (roundI >= 2) {
            roundStart();
            return;
        }
        BattleUnit* attacker = roundI == 0 ? static_cast<BattleUnit*>(hero) : monster;
        ++roundI;
        attacker->Attack();
    }
    void SkillView(const std::string&, std::function<void()> call) override { call(); }
    void BattleOver() override {}

  private:
    void roundStart() {
        ++rounds;
        monster->InitRound();
        hero->InitRound();
        roundI = 0;
        SomeUtils::WaitTimeCall(0.2f, [this] { NextAtk(); });
    }
};

class ScriptedFightTest : public battletest::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadShippedTables();
        UIMgr::Ins().links().battleCtrl = [this] { return static_cast<IBattleCtrl*>(&fight); };
        SaveData::Ins().currDiffNum = 1;
        fight.hero = &hero;
        fight.monster = &monster;
        hv.mBattleUnit = &hero;
        mv.mBattleUnit = &monster;
    }
    // Hero `heroId` against a fresh monster of `floor`, fought to the end.
    void Fight(int heroId, int floor) {
        SaveData::Ins().currHeroId = heroId;
        hero.Init(&hv);
        monster.Init(&mv);
        monster.floorMnstrCfg = &CfgMgr::Ins().GetFloorCfg(floor);
        monster.InitData(false);
        fight.InitFloor();
        for (int i = 0; i < 600 && fight.end == FightCtrl::End::None; ++i) engine.RunFor(1.0f);
        engine.RunFor(1.0f);  // the last knock-backs play out
    }

    FightCtrl fight;
    HeroUnit hero;
    MonsterUnit monster;
    TimedView hv, mv;
};

}  // namespace

TEST_F(ScriptedFightTest, TheBloodthirstyHeroBeatsFloorFiveOverSeveralRounds) {
    vl::Random::Seed(5);
    Fight(3, 5);  // suck blood and critical blows
    ASSERT_EQ(fight.end, FightCtrl::End::Won);
    EXPECT_GE(fight.rounds, 3);
    EXPECT_EQ(monster.currHp, 0);
    EXPECT_EQ(mv.lowestHp, 0);
    EXPECT_GT(hero.currHp, 0);
    EXPECT_GE(hv.lowestHp, 0);
    EXPECT_LE(hv.highestHp, hero.hp);  // heals never pass the maximum
    EXPECT_GT(hv.heals, 0);
    EXPECT_EQ(mv.drops, 1);  // the first kill of the floor pays
    EXPECT_EQ(mv.falls, 1);
    EXPECT_EQ(hv.falls, 0);
    // The hero struck once more than the monster: it strikes first and the
    // fight ends before the monster's reply.
    EXPECT_EQ(hv.blows, mv.blows + 1);
    EXPECT_EQ(hv.blows, fight.rounds);
}

TEST_F(ScriptedFightTest, TheFirstHeroFallsOnFloorEight) {
    vl::Random::Seed(8);
    Fight(1, 8);
    ASSERT_EQ(fight.end, FightCtrl::End::Lost);
    EXPECT_GE(fight.rounds, 3);
    EXPECT_EQ(hero.currHp, 0);
    EXPECT_EQ(hv.lowestHp, 0);
    EXPECT_GT(monster.currHp, 0);
    EXPECT_GE(mv.lowestHp, 0);
    EXPECT_EQ(mv.drops, 0);
    EXPECT_EQ(hv.falls, 1);
    EXPECT_EQ(hv.blows, mv.blows);
}

TEST_F(ScriptedFightTest, InSweepModeTheFirstBlowKillsAndNothingDrops) {
    SaveData::Ins().cleanMode = 1;
    Fight(1, 19);
    ASSERT_EQ(fight.end, FightCtrl::End::Won);
    EXPECT_EQ(fight.rounds, 1);
    EXPECT_EQ(hv.blows, 1);
    EXPECT_EQ(mv.blows, 0);
    EXPECT_EQ(mv.drops, 0);
    EXPECT_EQ(hero.currHp, hero.hp);
}
