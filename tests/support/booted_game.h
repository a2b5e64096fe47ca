#pragma once
// What the screen tests share: the game's singletons reset around each test,
// a save store in a fresh temporary folder, a fixed calendar day (so that a
// stored ad count is today's), and the ways a test looks at the booted scene
// and taps it. The fixtures on top of it build the scene as they need.

#include <gtest/gtest.h>

#include <ctime>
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
#include "shell/player_settings.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/ui_mgr.h"

struct BootedGame : ::testing::Test {
    TempDir dir;
    vl::SaveStore store{dir / "save"};
    std::unique_ptr<vl::Engine> engine;

    BootedGame() {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
        vl::SaveStore::SetCurrent(&store);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
        vl::Prefab::ClearCache();
        vl::PoolManager::Clear();
        SaveData::Dispose();
        PlayerSettings::Dispose();
        CfgMgr::Dispose();
        UIMgr::Dispose();
        SaveData::SetClock([] { return std::time_t{1775131200}; });
    }
    ~BootedGame() override {
        engine.reset();
        UIMgr::Dispose();
        SaveData::SetClock(nullptr);
        SaveData::Dispose();
        PlayerSettings::Dispose();
        CfgMgr::Dispose();
        vl::PoolManager::Clear();
        vl::Prefab::ClearCache();
        vl::SaveStore::SetCurrent(nullptr);
        vl::Log::SetEcho(true);
    }

    void Run(float seconds) { engine->RunFor(seconds); }

    vl::Node* At(const std::string& path) const { return engine->root()->Find(path); }
    bool Shown(const std::string& path) const { return Shown(At(path)); }
    bool Shown(const vl::Node* n) const { return n && n->activeInHierarchy(); }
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
