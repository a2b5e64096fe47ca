#pragma once
// The monster of a floor in battle. Its numbers come from the floor's row of
// the per-floor table, each varied by up to a tenth; its kind (name, colour,
// what it gives when devoured) is drawn from the floor's random group. The
// kind and the rolled numbers are what the save record keeps for the current
// and the next floor (getSaveDt / LoadSaveDt), so a reloaded run meets the
// same monsters.
//
// One monster view owns one unit for its whole life and rolls it again each
// time the view is given a floor (InitData(false)). A fresh roll always brings
// a new monster, even to a view whose last monster was loaded as devoured
// (BeEatenBefore): a recycled floor view must not show a ghost of its old
// floor. Only the rebuild (InitData(true)) leaves a devoured monster alone.

#include <string>
#include <vector>

#include "battle/battle_unit.h"
#include "battle/monster_status.h"

class HeroUnit;
struct EveryFloorMonsterConfig;
struct MonsterConfig;

class MonsterUnit : public BattleUnit {
  public:
    MonsterUnit();
    ~MonsterUnit() override;

    MonsterStatus currStatus = MonsterStatus::Alive;
    const EveryFloorMonsterConfig* floorMnstrCfg = nullptr;  // the floor's row
    BattleSc* monsterSc = nullptr;
    HeroUnit* heroUnit = nullptr;                  // the hero, set at fight start
    const MonsterConfig* monsterConfig = nullptr;  // the drawn kind
    int randomHp = 0;                              // rolled numbers, before any additions
    int randomAp = 0;
    int randomDp = 0;
    int rMnsterId = 0;  // the drawn kind's monster table Id

    std::string MnstrName() const;

    void Init(BattleSc* _battleSc) override;
    // With `preBattle` false rolls a new monster of floorMnstrCfg (additions
    // cleared, three number draws, then the kind); with true rebuilds the
    // numbers from the rolled ones, folding in the additions it has (the
    // hero's debuffs). Both leave the monster Alive; the rebuild is ignored
    // for a monster loaded as devoured.
    void InitData(bool preBattle = false);
    // `num` plus a whole number drawn from [-d, d) with d = a tenth of num.
    static int randomPer(int num);
    // Attack and defence as the base does, then currHp from hp with the HP
    // additions; hp itself stays the rolled value.
    void CountBasicProp() override;
    // The hero becomes this monster's opponent and the star marks are shown.
    void BattleStart() override;
    void Attack() override;
    // The base blow; a monster brought to 0 HP outside sweep mode drops.
    void BeAttack(int num, BeAtkType type = BeAtkType::NormalAtk) override;

    // {kind, hp, attack, defence} as rolled.
    std::vector<int> getSaveDt() const;
    // Takes the four numbers back (InitData(true) must follow); an array of
    // another length is refused with an error line.
    void LoadSaveDt(const std::vector<int>& arr);
};
