// CONTRACT stub: replaced by the run screen's hero view.
#include "battleview/hero_sc.h"

void HeroSc::OnCreate() {
    heroUnit = std::make_shared<HeroUnit>();
    mBattleUnit = heroUnit.get();
}

float HeroSc::currMpRate() const {
    return heroUnit && heroUnit->mp != 0 ? static_cast<float>(heroUnit->currMp) / heroUnit->mp : 0.0f;
}
