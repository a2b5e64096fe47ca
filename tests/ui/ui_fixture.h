#pragma once
// A scene with the canvas layers, the UI pool and a fresh panel manager,
// reading layouts from tests/data/ui.

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "game/game_components.h"
#include "game/outside_links.h"
#include "ui/game_links.h"
#include "ui/ui_mgr.h"

struct UiFixture : ::testing::Test {
    vl::Engine engine;
    // Wired as a game is: the test layouts and a quiet log.
    OutsideLinks outside{[] {
        GameLinks links;
        links.resourceRoot = VORLUNE_TEST_DATA_DIR "/ui";
        links.logEcho = false;
        return links;
    }()};
    vl::Node* canvas = nullptr;
    vl::Node* normal = nullptr;
    vl::Node* dialogs = nullptr;

    UiFixture() {
        vl::Log::Clear();
        vl::Prefab::ClearCache();
        RegisterGameComponents();
        canvas = vl::Node::Create("Canvas", engine.root());
        canvas->SetSize({720, 1280});
        normal = vl::Node::Create("UINormal", canvas);
        normal->SetSize({720, 1280});
        dialogs = vl::Node::Create("DialogUI", canvas);
        dialogs->SetSize({720, 1280});
        engine.pools().Register(UIMgr::UI_POOL_NAME, "Qorin/Prefab/Pool");
        UIMgr::Dispose();
        UIMgr::Ins().Attach(engine);
    }
    ~UiFixture() override {
        UIMgr::Dispose();
        vl::Prefab::ClearCache();
    }
    void Run(float seconds) { engine.RunFor(seconds); }
};
