#pragma once
// A recorded fight computed again by the battle units alone: no scene, no
// clock, no views (the units' view hooks land on a view that does nothing).
// The blows come in the order the run panel gives them (a round: the heal,
// the hero's blow, the monster's blow; the end checked before every blow),
// and the chance rolls take the recorded draws in turn. What this costs is
// the floor set by the battle arithmetic.

#include "battle/battle_math.h"
#include "battle/hero_unit.h"
#include "battle/monster_unit.h"
#include "battleview/battle_sc.h"
#include "fight_record.h"

// Takes every view call and does nothing with it.
class SilentView : public vl::ComponentOf<SilentView, BattleSc> {
  public:
    void UpdateView() override {}
    void AtkView() override {}
    void BeAtkView(BeAtkType) override {}
};

class ArithmeticFight : public battle_math::RollSource {
  public:
    struct Outcome {
        bool heroWon = false;
        int heroHpLeft = 0, monsterHpLeft = 0;
        long rounds = 0, blows = 0;
        // Every recorded draw was taken, and no more.
        bool drawsMatched = false;
    };

    ArithmeticFight();
    // Installs itself as the roll source for the fight; the sweep flag of
    // the save record is set to the fight's.
    Outcome Play(const FightRecord& r);
    // The recorded draws in turn (1 once they run out, which Play reports).
    float Draw() override;

    // True when the outcome is the one the game reached.
    static bool Agrees(const FightRecord& r, const Outcome& o) {
        return r.heroWon == o.heroWon && r.heroHpLeft == o.heroHpLeft &&
               r.monsterHpLeft == o.monsterHpLeft && o.drawsMatched;
    }

  private:
    HeroUnit hero_;
    MonsterUnit monster_;
    SilentView heroView_, monsterView_;
    const std::vector<float>* tape_ = nullptr;
    std::size_t next_ = 0;
    bool ranOut_ = false;
};
