#include "battleview/battle_sc.h"

#include "battle/battle_unit.h"

float BattleSc::currHpRate() const {
    return mBattleUnit ? mBattleUnit->currHpRate() : 0.0f;
}

void BattleSc::FullHp() {
    if (!mBattleUnit) return;
    mBattleUnit->currHp = mBattleUnit->hp;
    UpdateView();
}
