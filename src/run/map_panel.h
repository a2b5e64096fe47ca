#pragma once
// CONTRACT: the run panel is being written; other screens may rely on these
// members (the real one keeps them and adds the rest).

#include <functional>
#include <string>

#include "battle/i_battle_ctrl.h"
#include "ui/base_panel.h"

class HeroSc;

class MapPanel : public vl::ComponentOf<MapPanel, BasePanel>, public IBattleCtrl {
  public:
    static constexpr const char* kPanelName = "MapPanel";

    MapPanel() = default;
    MapPanel(const MapPanel& o) : vl::ComponentOf<MapPanel, BasePanel>(o), IBattleCtrl(o) {}

    // The hero's view (child "HeroPre"); its heroUnit is the run's hero.
    HeroSc* heroSc = nullptr;
    // Blows are held while true; a blow that came due meanwhile waits in waitToNext.
    bool pause = false;
    bool waitToNext = false;

    bool Pause() const { return pause; }
    // false releases the hold and performs a held blow at once.
    void SetPause(bool value);
    bool inBattle() const { return isBattling; }

    void NextAtk() override;
    void SkillView(const std::string& _name, std::function<void()> call) override;
    void InitFloor() override;
    void BattleOver() override {}

  protected:
    bool isBattling = false;
};
