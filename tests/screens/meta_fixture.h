#pragma once
// The game booted headless on the shipped tables and layouts, with a save
// store in a fresh temporary folder, and a stand-in for the run panel: a
// MapPanel that counts the blows it is asked for, with the run's hero view
// ("HeroPre", its hero built from the save record) and the choice bar's
// three buttons. The hero panel, the dialogs and the handbook are then
// reached exactly as in a run, through UIMgr::GU and taps.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "battle/battle_unit.h"
#include "battle/hero_unit.h"
#include "battleview/hero_sc.h"
#include "config/cfg_mgr.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "platform/text.h"
#include "run/map_panel.h"
#include "shell/game_scene.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/ui_mgr.h"

namespace metatest {

// The run panel as these screens see it: pause, held blows and the hero.
class StandInMapPanel : public vl::ComponentOf<StandInMapPanel, MapPanel> {
  public:
    int nextAtks = 0;
    void NextAtk() override { ++nextAtks; }
};

struct MetaTest : ::testing::Test {
    TempDir dir;
    vl::SaveStore store{dir / "save"};
    std::unique_ptr<vl::Engine> engine;
    StandInMapPanel* map = nullptr;

    MetaTest() {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
        vl::SaveStore::SetCurrent(&store);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
        vl::Prefab::ClearCache();
        vl::PoolManager::Clear();
        SaveData::Dispose();
        CfgMgr::Dispose();
        UIMgr::Dispose();
        SaveData::SetClock([] { return std::time_t{1775131200}; });
        vl::Random::Seed(7);
    }
    ~MetaTest() override {
        engine.reset();
        UIMgr::Dispose();
        SaveData::SetClock(nullptr);
        SaveData::Dispose();
        CfgMgr::Dispose();
        vl::PoolManager::Clear();
        vl::Prefab::ClearCache();
        vl::SaveStore::SetCurrent(nullptr);
        vl::Log::SetEcho(true);
    }

    // Boots with a record shaped by `shape` and a run in progress. A second
    // boot in one test starts over, as a restart of the app would.
    void Boot(const std::function<void(SaveData&)>& shape = nullptr) {
        if (engine) {
            engine.reset();
            UIMgr::Dispose();
            CfgMgr::Dispose();
            vl::PoolManager::Clear();
        }
        SaveData::Dispose();
        SaveData& s = SaveData::Ins();
        s.currDiffNum = 1;
        s.floorNum = 3;
        if (shape) shape(s);
        s.Save();
        SaveData::Dispose();
        engine = std::make_unique<vl::Engine>();
        GameScene::Build(*engine);
        engine->Step(1.0f / 60);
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
    void Run(float seconds) { engine->RunFor(seconds); }

    vl::Node* At(const std::string& path) const { return engine->root()->Find(path); }
    bool Shown(const std::string& path) const {
        vl::Node* n = At(path);
        return n && n->activeInHierarchy();
    }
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
    static std::string TextOf(const vl::Node* n) {
        if (!n) return "<no node>";
        const vl::Text* t = n->GetComponent<vl::Text>();
        if (!t) t = n->GetComponentInChildren<vl::Text>(true);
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
};

}  // namespace metatest
