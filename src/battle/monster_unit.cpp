/*
 * Rolls, rebuilds and saves the numbers of a floor's monster and reports its fight events to the
 * view. InitData() either draws new random values or reuses the stored ones, then copies them into
 * the working fields and recounts the battle properties. LoadSaveDt() fills just the stored
 * values, so the rebuild has to come after it. BattleStart() needs beAtkUnit to be set already,
 * because it looks through that hero's devoured monsters.
 */
#include "battle/monster_unit.h"

#include <cstdlib>

#include "battle/battle_math.h"
#include "battle/hero_unit.h"
#include "battle/monster_obj.h"
#include "battleview/battle_sc.h"
#include "config/cfg_mgr.h"
#include "config/const_cfg.h"
#include "platform/log.h"
#include "platform/random.h"

MonsterUnit::MonsterUnit() = default;
MonsterUnit::~MonsterUnit() = default;

std::string MonsterUnit::MnstrName() const {
    return monsterConfig ? monsterConfig->mName : std::string();
}

void MonsterUnit::Init(BattleSc* _battleSc) {
    BattleUnit::Init(_battleSc);
    monsterSc = _battleSc;
}

void MonsterUnit::InitData(bool preBattle) {
    if (!preBattle) {
        if (!floorMnstrCfg) {
            vl::Log::Error("MonsterUnit: no floor row to roll a monster from");
            return;
        }
        // Additions left from an earlier fight must go before CountBasicProp() below, or they
        // would be folded into the new monster.
        ResetAddDt();
        randomHp = randomPer(floorMnstrCfg->hp);
        randomAp = randomPer(floorMnstrCfg->atkPoint);
        randomDp = randomPer(floorMnstrCfg->defPoint);
        rMnsterId = CfgMgr::Ins().getRanRes(floorMnstrCfg->randomId);
    } else if (currStatus == MonsterStatus::BeEatenBefore) {
        // Going on would reach the end of the method and set the devoured monster back to Alive.
        return;
    }
    atkPoint = randomAp;
    hp = randomHp;
    defPoint = randomDp;
    // A kind that is not in the table leaves this null: the unit still gets its rolled numbers,
    // and MnstrName() answers an empty string.
    monsterConfig = CfgMgr::Ins().monsterConfigs.Find(rMnsterId);
    if (!monsterConfig)
        vl::Log::Error("MonsterUnit: monster " + std::to_string(rMnsterId) +
                       " is not in the monster table");
    CountBasicProp();
    currStatus = MonsterStatus::Alive;
}

int MonsterUnit::randomPer(int num) {
    // For 57 the tenth is cut to 5, so the result lies from 52 to 61. Below 10 it is cut to 0 and
    // nothing is varied. The absolute value keeps the range in order for a negative number.
    const int d = std::abs(static_cast<int>(static_cast<float>(num) * 0.1f));
    return num + vl::Random::Range(-d, d);
}

void MonsterUnit::CountBasicProp() {
    BattleUnit::CountBasicProp();
    // With hp 200, addHpNum -20 and addHpRate -0.25 this gives 0.75 * 180 = 135. As hp is left
    // alone, repeated recounts do not pile up.
    currHp = battle_math::TruncToInt((1 + addHpRate) * (static_cast<double>(hp) + addHpNum));
}

void MonsterUnit::BattleStart() {
    if (currStatus == MonsterStatus::BeEatenBefore) return;
    heroUnit = dynamic_cast<HeroUnit*>(beAtkUnit);
    if (!heroUnit || !battleSc) return;
    for (const std::shared_ptr<MonsterObj>& m : heroUnit->monsterObjs) {
        // A held monster of this kind at full stars does not match, so the loop can run out and
        // the check for the star-giving kind below still gets its turn.
        if (m && m->Id == rMnsterId && m->starNum() < MonsterObj::MAX_STAR) {
            battleSc->ShowStarIco();
            return;
        }
    }
    if (rMnsterId == ConstCfg::CMN_MNSTR_ID) battleSc->ShowColorStarIco();
}

void MonsterUnit::Attack() {
    BattleUnit::Attack();
}

void MonsterUnit::BeAttack(int num, BeAtkType type) {
    // Must be read before the base blow takes HP off; afterwards a first kill looks the same as a
    // hit on a fallen monster.
    const bool wasStanding = currHp > 0;
    BattleUnit::BeAttack(num, type);
    // The drop pays the floor's first kill once: a blow on a monster that is
    // already down (or any kill in sweep mode) brings nothing.
    if (wasStanding && currHp <= 0 && !cleanMode() && battleSc) battleSc->ShowDrop();
}

std::vector<int> MonsterUnit::getSaveDt() const {
    // The order of the four numbers is the save format and has to match the indexes in
    // LoadSaveDt().
    return {rMnsterId, randomHp, randomAp, randomDp};
}

void MonsterUnit::LoadSaveDt(const std::vector<int>& arr) {
    if (arr.size() != 4) {
        vl::Log::Error("MonsterUnit: a saved monster holds 4 numbers, this one " +
                       std::to_string(arr.size()));
        // The numbers held so far stay untouched.
        return;
    }
    rMnsterId = arr[0];
    randomHp = arr[1];
    randomAp = arr[2];
    randomDp = arr[3];
}
