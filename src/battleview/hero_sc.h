#pragma once
// The hero's view on the run screen ("HeroPre" of the run panel). It owns the
// run's one hero unit, made when the view is created and kept for every run;
// other screens reach it as UIMgr::GU<MapPanel>()->heroSc->heroUnit.

#include <memory>
#include <string>

#include "battle/hero_unit.h"
#include "battleview/battle_sc.h"

class HeroSc : public vl::ComponentOf<HeroSc, BattleSc> {
  public:
    static constexpr const char* ADD_HP_TIP = "AddHpTip";
    static constexpr const char* MP_NUM_POOL_NAME = "MpNumTip";
    // The hero's lunge is longer than a monster's.
    static constexpr int HERO_ATK_MOVE = 80;

    HeroSc() = default;
    HeroSc(const HeroSc& o) : vl::ComponentOf<HeroSc, BattleSc>(o) {}

    // Creates the run's one hero unit.
    void OnCreate() override;
    void OnActivate() override;
    // The hero is set up by InitData, not at its first frame.
    void OnStart() override {}
    float currMpRate() const;

    // Builds the hero from the save record and shows its figure and name.
    void InitData();
    void addHpView(int num) override;
    // The hero's numbers are the damage it takes: red.
    vl::Color DamageColor() const override;
    Sfx HurtSfx() const override { return Sfx::HeroHurt; }
    Sfx KilledSfx() const override { return Sfx::HeroKilled; }
    void changeMpView(int num);
    // Glides back to the rest place and starts the floor's fight.
    void CleanBack() override;

    // The figure of a hero kind.
    static std::string SpriteOf(int heroId) { return "hero_" + std::to_string(heroId); }

    // The run's hero, made when the view is created and kept for all runs.
    std::shared_ptr<HeroUnit> heroUnit;
};
