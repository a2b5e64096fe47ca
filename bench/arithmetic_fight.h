#pragma once
// The same runs as ClockFight with no scene and no clock: the units' blows in
// the order the blow sequence puts them, called straight one after another.
// What this costs is the floor set by the battle arithmetic alone.

#include <vector>

#include "battle/hero_unit.h"
#include "battle/i_battle_ctrl.h"
#include "battle/monster_unit.h"
#include "battleview/battle_sc.h"
#include "fight_tally.h"

// Notes what the unit asked for, so the controller can carry it out in the
// order the timed views would: the blow, then the knock-back's end.
class ImmediateView : public vl::ComponentOf<ImmediateView, BattleSc> {
  public:
    bool struck = false;
    bool knockedBack = false;
    void AtkView() override { struck = true; }
    void BeAtkView(BeAtkType type) override { knockedBack |= type != BeAtkType::ReboundAtk; }
};

class ArithmeticFight : public IBattleCtrl {
  public:
    ArithmeticFight();

    void PlayRun(int heroId, int floors, FightTally& tally);

    // The units call these; the loop in Fight() does the work.
    void NextAtk() override {}
    void SkillView(const std::string&, std::function<void()> call) override;
    void InitFloor() override {}
    void BattleOver() override {}

  private:
    // Returns true when the hero won.
    bool Fight(long& rounds, long& blows);
    void Blow(BattleUnit& attacker, ImmediateView& view, BattleUnit& target,
              ImmediateView& targetView);

    HeroUnit hero_;
    MonsterUnit monster_;
    ImmediateView heroView_, monsterView_;
};
