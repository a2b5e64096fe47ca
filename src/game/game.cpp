#include "game/game.h"

#include "ads/ad_mgr.h"
#include "config/cfg_mgr.h"
#include "game/game_scene.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/prefab.h"
#include "screens/diamond_sc.h"
#include "shell/player_settings.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

Game::Game(GameLinks links) : outside_(links) {
    try {
        engine_ = std::make_unique<vl::Engine>();
        // Sounds are spaced on the clock the player hears: real time, not
        // the fight's sped-up one.
        vl::Audio::Current().SetClock([e = engine_.get()] { return e->time().unscaledTime(); });
        GameScene::Build(*engine_, std::move(links));
    } catch (...) {
        TearDown();
        throw;
    }
}

Game::~Game() { TearDown(); }

void Game::TearDown() {
    // The scene first: its components reach the singletons as they go, and
    // the ad network's thread stops with its stand-in layer.
    if (engine_) vl::Audio::Current().SetClock(nullptr);
    engine_.reset();
    DiamondSc::Ins = nullptr;
    AdMgr::Dispose();
    UIMgr::Dispose();
    SaveData::Dispose();
    PlayerSettings::Dispose();
    CfgMgr::Dispose();
    // Layouts were read from this game's resource folder.
    vl::Prefab::ClearCache();
}
