#pragma once
// The game booted headless on the shipped tables and layouts, with a save
// store in a fresh temporary folder, and a stand-in for the run panel: a
// MapPanel that counts the blows it is asked for, with the run's hero view
// ("HeroPre", its hero built from the save record) and the choice bar's
// three buttons. The hero panel, the dialogs and the handbook are then
// reached exactly as in a run, through UIMgr::GU and taps.

#include <functional>

#include "battle/battle_unit.h"
#include "battle/hero_unit.h"
#include "battleview/hero_sc.h"
#include "platform/button.h"
#include "platform/random.h"
#include "run/map_panel.h"
#include "game/game_scene.h"
#include "support/booted_game.h"

namespace metatest {

// The run panel as these screens see it: pause, held blows and the hero.
class StandInMapPanel : public vl::ComponentOf<StandInMapPanel, MapPanel> {
  public:
    int nextAtks = 0;
    void NextAtk() override { ++nextAtks; }
};

struct MetaTest : BootedGame {
    StandInMapPanel* map = nullptr;

    MetaTest() { vl::Random::Seed(7); }

    // Boots with a record shaped by `shape` and a run in progress. A second
    // boot in one test starts over, as a restart of the app would.
    void Boot(const std::function<void(SaveData&)>& shape = nullptr) {
        EndGame();
        WriteRecord([&](SaveData& s) {
            s.currDiffNum = 1;
            s.floorNum = 3;
            if (shape) shape(s);
        });
        StartGame(Links());
        InstallRunPanel();
    }

    void InstallRunPanel() {
        vl::Node* layer = At("Canvas/UINormal");
        vl::Node* root = vl::Node::Create("MapPanel", layer);
        root->SetSize({720, 1280});
        root->SetActive(false);
        vl::Node* heroPre = vl::Node::Create("HeroPre", root);
        auto* heroSc = heroPre->AddComponent<HeroSc>();
        vl::Node* bar = vl::Node::Create("BattleEndUI", root);
        for (const char* b : {"EatBtn", "NextBtn", "CleanBtn"}) vl::Node::Create(b, bar)->AddComponent<vl::Button>();
        map = root->AddComponent<StandInMapPanel>();
        map->heroSc = heroSc;
        root->SetActive(true);
        UIMgr::Ins().uiCacheDics[MapPanel::kPanelName] = map;
        // The run builds its hero from the record when it is entered.
        heroSc->heroUnit->Init(heroSc);
    }

    HeroUnit& hero() { return *map->heroSc->heroUnit; }
};

}  // namespace metatest
