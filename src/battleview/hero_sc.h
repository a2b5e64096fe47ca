#pragma once
// CONTRACT: the hero's view on the run screen is being written; other screens
// may rely on these members (the real one keeps them and adds the rest).

#include <memory>

#include "battle/hero_unit.h"
#include "battleview/battle_sc.h"

class HeroSc : public vl::ComponentOf<HeroSc, BattleSc> {
  public:
    static constexpr const char* ADD_HP_TIP = "AddHpTip";
    static constexpr const char* MP_NUM_POOL_NAME = "MpNumTip";

    HeroSc() = default;
    HeroSc(const HeroSc& o) : vl::ComponentOf<HeroSc, BattleSc>(o) {}

    // Creates the run's one hero unit.
    void OnCreate() override;
    float currMpRate() const;

    // The run's hero, made when the view is created and kept for all runs.
    std::shared_ptr<HeroUnit> heroUnit;
};
