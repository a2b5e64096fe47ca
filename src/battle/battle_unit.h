#pragma once
// The combat numbers of one combatant and the steps of a blow, shared by the
// hero (HeroUnit) and the monster (MonsterUnit).
//
// Numbers are ints; the six additions (flat and fractional, for attack,
// defence and HP) are filled by skills, talents and the hero's debuffs and
// folded into the base numbers by CountBasicProp: the flat part first, then
// the fraction on base plus flat, truncated toward zero. Fractions add up
// from every source without a cap.
//
// A blow does max(0, strength - defence) damage and never takes currHp
// below 0. The unit tells its view (BattleSc) what to show and gets its
// controller (IBattleCtrl) at Init through the controller provider.
//
// The controller comes through the game's links (GameLinks::battleCtrl):
// the game's wiring gives the run panel, which owns the fight, and tests a
// recording controller. Without one units get no controller and the blow
// sequence stops after the first blow.

#include <functional>
#include <memory>

#include "battle/be_atk_type.h"

class BattleSc;
class IBattleCtrl;
class SkillObj;

class BattleUnit {
  public:
    BattleUnit();
    virtual ~BattleUnit();
    BattleUnit(const BattleUnit&) = delete;
    BattleUnit& operator=(const BattleUnit&) = delete;

    int atkPoint = 0;  // after CountBasicProp the effective attack
    int hp = 1;        // maximum HP
    int defPoint = 0;  // after CountBasicProp the effective defence
    int mp = 0;        // no battle rule uses MP
    int currHp = 0;    // never below 0
    int currMp = 0;
    double addDpRate = 0;  // 0.1 = +10 %
    double addApRate = 0;
    double addHpRate = 0;
    int addHpNum = 0;  // flat, before the fraction
    int addApNum = 0;
    int addDpNum = 0;
    BattleUnit* beAtkUnit = nullptr;      // the opponent, set at every fight start
    IBattleCtrl* mBattleCtrl = nullptr;   // the run panel
    BattleSc* battleSc = nullptr;         // this unit's view
    bool haveAtked = false;               // struck in the current round
    std::shared_ptr<SkillObj> currSkill;  // cleared each round; no rule sets it
    // Damage of the last blow received, after defence (>= 0, not limited to
    // the HP that was left).
    int currAtkNum = 0;

    // The run's sweep flag, kept in the save record (SaveData::cleanMode) and
    // shared by both units: any non-zero value reads as true; true stores 1.
    static bool cleanMode();
    static void SetCleanMode(bool on);

    // currHp / hp in single precision (0 when hp is not positive).
    float currHpRate() const;

    virtual void ResetAddDt();
    // Keeps the view, takes the controller from the provider, refreshes the view.
    virtual void Init(BattleSc* _battleSc);
    // Folds the additions into attack and defence (each clamped at 0 after).
    virtual void CountBasicProp();
    virtual void BattleStart();
    virtual void UpdateView();
    // Marks the round's blow as struck and lets the view run the blow sequence.
    virtual void Attack();
    // The blow itself: the opponent receives this unit's attack.
    virtual void AtkExe();
    virtual void AfterAtkExe();
    // Receives a blow of strength `num`.
    virtual void BeAttack(int num, BeAtkType type = BeAtkType::NormalAtk);
    virtual void InitRound();

    // The view's knock-back has ended: back to rest, and the fall at 0 HP.
    void AtkEnd();
};
