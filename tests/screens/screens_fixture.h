#pragma once
// The whole game booted headless: the real scene (GameScene::Build) on the
// shipped tables and layouts, a save store in a fresh temporary folder and a
// fixed calendar day. A test shapes the save record first (Prepare), then
// boots, then plays by taps through the event system.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "config/cfg_mgr.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "platform/text.h"
#include "screens/diamond_sc.h"
#include "screens/start_panel.h"
#include "shell/game_scene.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/ui_mgr.h"

struct ScreensTest : ::testing::Test {
    static constexpr const char* START = "Canvas/UINormal/StartPanel";

    TempDir dir;
    vl::SaveStore store{dir / "save"};
    std::unique_ptr<vl::Engine> engine;
    int runOpened = 0;

    ScreensTest() {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
        vl::SaveStore::SetCurrent(&store);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
        vl::Prefab::ClearCache();
        vl::PoolManager::Clear();
        SaveData::Dispose();
        CfgMgr::Dispose();
        UIMgr::Dispose();
        DiamondSc::Ins = nullptr;
        // A fixed day, so that the stored ad count is today's.
        SaveData::SetClock([] { return std::time_t{1775131200}; });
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
        SaveData::SetClock(nullptr);
        SaveData::Dispose();
        CfgMgr::Dispose();
        vl::PoolManager::Clear();
        vl::Prefab::ClearCache();
        vl::SaveStore::SetCurrent(nullptr);
        vl::Log::SetEcho(true);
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
            vl::PoolManager::Clear();
            DiamondSc::Ins = nullptr;
        }
        engine = std::make_unique<vl::Engine>();
        GameScene::Build(*engine);
        engine->Step(1.0f / 60);
    }
    void Run(float seconds) { engine->RunFor(seconds); }

    vl::Node* At(const std::string& path) const { return engine->root()->Find(path); }
    bool Shown(const std::string& path) const {
        vl::Node* n = At(path);
        return n && n->activeInHierarchy();
    }
    bool Tap(const std::string& path) {
        std::string why;
        bool ok = engine->events().TapPath(path, &why);
        EXPECT_TRUE(ok) << path << ": " << why;
        return ok;
    }
    bool Tap(vl::Node* n) {
        bool ok = n && engine->events().TapNode(n);
        EXPECT_TRUE(ok) << (n ? n->Path() : std::string("(no node)"));
        return ok;
    }
    // The first label on or under the node.
    static std::string TextOf(const vl::Node* n) {
        if (!n) return "<no node>";
        const vl::Text* t = n->GetComponentInChildren<vl::Text>(true);
        return t ? t->text() : "<no label>";
    }
    std::string TextAt(const std::string& path) const { return TextOf(At(path)); }
    // How many floating tips with this text are on screen.
    int TipsSaying(const std::string& s) const {
        int n = 0;
        vl::Node* canvas = At("Canvas");
        for (int i = 0; i < canvas->childCount(); ++i) {
            vl::Node* c = canvas->child(i);
            if (c->name() == "TipWord" && c->activeInHierarchy() && TextOf(c) == s) ++n;
        }
        return n;
    }
    // The record as it is on disk now.
    nlohmann::json Stored() const { return nlohmann::json::parse(store.Read("save").value_or("{}")); }
};
