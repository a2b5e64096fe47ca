#pragma once
// Runs of twenty fights played on the engine's clock in the game's scene:
// two view components on nodes under the canvas play the blow sequence the
// battle views are bound to (BattleSc), with a lunge and a knock-back tween
// on their node, and a controller runs the rounds as the run screen does
// (0.2 s, the hero's blow, the monster's blow; the end of the fight checked
// before every blow). The clock jumps from event to event.
//
// A hero that falls is revived at full HP for the next floor, so every run
// is twenty fights.

#include "battle/hero_unit.h"
#include "battle/i_battle_ctrl.h"
#include "battle/monster_unit.h"
#include "battleview/battle_sc.h"
#include "fight_tally.h"

namespace vl {
class Engine;
class Node;
}  // namespace vl

// The stand-in view: the blow sequence with the game's waits, the figure
// moved by tweens.
class LungeView : public vl::ComponentOf<LungeView, BattleSc> {
  public:
    float facing = 1;  // +1 strikes to the right, -1 to the left
    void AtkView() override;
    void BeAtkView(BeAtkType type) override;
};

class ClockFight : public IBattleCtrl {
  public:
    ClockFight(vl::Engine& engine, vl::Node* parent);

    void PlayRun(int heroId, int floors, FightTally& tally);
    // Game seconds and engine steps the last run took.
    double lastRunSeconds() const { return lastRunSeconds_; }
    long lastRunSteps() const { return lastRunSteps_; }

    void NextAtk() override;
    void SkillView(const std::string&, std::function<void()> call) override;
    void InitFloor() override;
    void BattleOver() override {}

  private:
    enum class End { None, Won, Lost };
    void RoundStart();

    vl::Engine& engine_;
    HeroUnit hero_;
    MonsterUnit monster_;
    LungeView* heroView_ = nullptr;
    LungeView* monsterView_ = nullptr;
    End end_ = End::None;
    int roundI_ = 0;
    long rounds_ = 0;
    long blows_ = 0;
    double lastRunSeconds_ = 0;
    long lastRunSteps_ = 0;
};
