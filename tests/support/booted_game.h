#pragma once
// What the screen tests share: a Game booted in a fresh temporary save
// folder, on a fixed calendar day (so that a stored ad count is today's), on
// the shipped resources with a quiet log, and the ways a test looks at the
// booted scene and taps it. The fixtures on top of it boot as they need;
// every boot is a Game of its own, which takes the game's singletons and
// settings with it when it goes, so nothing is reset here by hand.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "config/cfg_mgr.h"
#include "game/game.h"
#include "game/game_scene.h"
#include "game/outside_links.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "platform/text.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/ui_mgr.h"

struct BootedGame : ::testing::Test {
    TempDir dir;
    vl::SaveStore store{dir / "save"};
    std::optional<Game> game;
    vl::Engine* engine = nullptr;  // the running game's

    BootedGame() { vl::Log::Clear(); }

    // The game's own links, with this test's store, calendar, resources and quiet log.
    virtual GameLinks Links() {
        GameLinks links = GameScene::StandardLinks();
        links.store = &store;
        links.clock = [] { return std::time_t{1775131200}; };
        links.resourceRoot = VORLUNE_SOURCE_RES_DIR;
        links.logEcho = false;
        return links;
    }
    // Starts a game; a game already running goes first, as at an app's end
    // (without the save of a quit). After one frame the first screen is up.
    void StartGame(GameLinks links) {
        engine = nullptr;
        game.reset();
        game.emplace(std::move(links));
        engine = &game->engine();
        engine->Step(1.0f / 60);
    }
    // Ends the running game.
    void EndGame() {
        engine = nullptr;
        game.reset();
    }
    // Writes a save record shaped by `shape` (from the defaults) for the
    // next game, as a game of this test would write it.
    void WriteRecord(const std::function<void(SaveData&)>& shape) {
        OutsideLinks outside(Links());
        SaveData::Dispose();
        if (shape) shape(SaveData::Ins());
        SaveData::Ins().Save();
        SaveData::Dispose();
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
