#pragma once
// The view of one combatant, as its battle unit sees it.
//
// A unit (BattleUnit, HeroUnit, MonsterUnit) tells its view what happened
// through the operations below and nothing else; the run screen's hero and
// monster views derive from this class and draw. Every operation has an empty
// default, so a view shows only what it cares about.
//
// The view drives the blow sequence of its unit. After AtkView() it must:
//   1. 0.06 s of game time later (SomeUtils::WaitOneFrame): call the unit's
//      AtkExe() then AfterAtkExe() (the opponent's BeAttack runs inside);
//   2. BE_ATK_BACK_TIME + BE_ATK_BACK_WAIT_TIME + 0.1 s (0.7 s) after AtkView:
//      call AtkEndView() and then the unit's mBattleCtrl->NextAtk().
// After BeAtkView(type) of any type but ReboundAtk it plays the knock-back and,
// when that has ended, calls the unit's AtkEnd().

#include "battle/be_atk_type.h"
#include "platform/component.h"

class BattleUnit;

class BattleSc : public vl::Component {
  public:
    // Pool templates of the number tips.
    static constexpr const char* NUM_TIP_P_NAME = "NumTip";
    static constexpr const char* CRITICAL_TIP_N = "CriticalAtkNum";
    static constexpr const char* DODGE_TIP_N = "DodgeTip";
    // The knock-back: a pause, then the glide back (seconds of game time).
    static constexpr float BE_ATK_BACK_TIME = 0.5f;
    static constexpr float BE_ATK_BACK_WAIT_TIME = 0.1f;

    // The unit shown. The derived view creates and owns it; this is a view of it.
    BattleUnit* mBattleUnit = nullptr;

    // The unit's currHp / hp (0 without a unit).
    float currHpRate() const;
    // Refills the unit's HP and refreshes the view (sweep, revive, descent).
    virtual void FullHp();

    // --- what every unit calls ---
    // The HP bar and text show the unit's current numbers.
    virtual void UpdateView() {}
    // The unit strikes: start the lunge and the blow sequence above.
    virtual void AtkView() {}
    // The unit was hit; its currAtkNum holds the damage after defence.
    virtual void BeAtkView(BeAtkType /*type*/ = BeAtkType::NormalAtk) {}
    // The unit's knock-back has ended with 0 HP.
    virtual void DieView() {}
    // The blow or knock-back is over: put the figure back at rest.
    virtual void AtkEndView() {}

    // --- what the hero calls ---
    // A heal of `num` (shown even when 0 or when HP was already full).
    virtual void addHpView(int /*num*/) {}

    // --- what the monster calls ---
    // Devouring this monster would raise a held monster's star.
    virtual void ShowStarIco() {}
    // This is the star-giving monster and no held monster of its kind can rise.
    virtual void ShowColorStarIco() {}
    // The monster fell outside sweep mode: the floor's drop pays out (DropItemSc::Show).
    virtual void ShowDrop() {}
};
