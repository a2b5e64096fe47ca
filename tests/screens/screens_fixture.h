#pragma once
// The whole game booted headless: the real scene (a Game) on the
// shipped tables and layouts, a save store in a fresh temporary folder and a
// fixed calendar day. A test shapes the save record first (Prepare), then
// boots, then plays by taps through the event system.

#include <functional>

#include "screens/diamond_sc.h"
#include "screens/start_panel.h"
#include "game/game_scene.h"
#include "support/booted_game.h"

struct ScreensTest : BootedGame {
    static constexpr const char* START = "Canvas/UINormal/StartPanel";

    int runOpened = 0;

    // The game's links, but the run screen is not part of these tests: its
    // openings are counted; the handbook and the gift are left out.
    GameLinks Links() override {
        GameLinks links = BootedGame::Links();
        links.openRun = [this] { ++runOpened; };
        links.openHandBook = nullptr;
        links.openGift = nullptr;
        return links;
    }
    // Writes a save record shaped by `shape` (from the defaults) for the next boot.
    void Prepare(const std::function<void(SaveData&)>& shape) { WriteRecord(shape); }
    // Starts the game; after one frame the start screen is up. A second boot
    // in one test starts over from the stored record, as a restart would.
    void Boot() { StartGame(Links()); }
};
