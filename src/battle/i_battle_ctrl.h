#pragma once
// The battle controller the units hand control back to (the run panel). A
// view calls NextAtk() when its unit's blow has played out; the controller
// decides whether the next unit strikes, a new round starts or the fight ends.

#include <functional>
#include <string>

namespace vl {
class Node;
}

class IBattleCtrl {
  public:
    virtual ~IBattleCtrl() = default;

    // The blow of the current attacker has ended.
    virtual void NextAtk() = 0;
    // Shows a skill banner with this name, then runs `call`.
    virtual void SkillView(const std::string& _name, std::function<void()> call) = 0;
    // Starts the fight of the current floor.
    virtual void InitFloor() = 0;
    // End-of-battle hook.
    virtual void BattleOver() = 0;
    // The nodes that the delayed work of the fight in progress (blows,
    // rounds) and of the whole run belongs to, as owners of timed calls and
    // tweens (SomeUtils::WaitTimeCall(owner, ...)): ending the fight or the
    // run ends that work with it. Null when the controller keeps no scope;
    // a view then owns its blow itself.
    virtual const vl::Node* fightScope() const { return nullptr; }
    virtual const vl::Node* runScope() const { return nullptr; }
};
