#pragma once
// The whole game booted headless: the real scene (GameScene::Build) on the
// shipped tables and layouts, a save store in a fresh temporary folder and a
// fixed calendar day. A test shapes the save record first (Prepare), then
// boots, then plays by taps through the event system.

#include <functional>

#include "screens/diamond_sc.h"
#include "screens/start_panel.h"
#include "shell/game_scene.h"
#include "support/booted_game.h"

struct ScreensTest : BootedGame {
    static constexpr const char* START = "Canvas/UINormal/StartPanel";

    int runOpened = 0;

    ScreensTest() {
        DiamondSc::Ins = nullptr;
        // The run screen is not part of these tests: count its openings.
        StartPanel::openRun = [this] { ++runOpened; };
        StartPanel::openHandBook = nullptr;
        StartPanel::openGift = nullptr;
    }
    ~ScreensTest() override {
        engine.reset();
        UIMgr::Dispose();
        StartPanel::openRun = nullptr;
        DiamondSc::Ins = nullptr;
    }

    // Writes a save record shaped by `shape` (from the defaults) for the next boot.
    void Prepare(const std::function<void(SaveData&)>& shape) {
        SaveData::Dispose();
        shape(SaveData::Ins());
        SaveData::Ins().Save();
        SaveData::Dispose();
    }
    // Starts the game; after one frame the start screen is up. A second boot
    // in one test starts over from the stored record, as a restart would.
    void Boot() {
        if (engine) {
            engine.reset();
            UIMgr::Dispose();
            CfgMgr::Dispose();
            SaveData::Dispose();
            DiamondSc::Ins = nullptr;
        }
        engine = std::make_unique<vl::Engine>();
        GameScene::Build(*engine);
        engine->Step(1.0f / 60);
    }
};
