#pragma once
// The whole game booted headless on the shipped resources, in a temporary
// save folder, with a seeded generator, and the run panel driven through the
// real scene tree: taps on its buttons, waits on the virtual clock.
//
// Reboot() ends the app as a quit does (the save record written) and starts
// it again on the same save folder.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_mgr.h"
#include "battle/battle_unit.h"
#include "battle/hero_unit.h"
#include "battle/monster_unit.h"
#include "battleview/hero_sc.h"
#include "battleview/monster_sc.h"
#include "config/cfg_mgr.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "platform/text.h"
#include "run/dev_run_entry_sc.h"
#include "run/floor_sc.h"
#include "run/map_panel.h"
#include "run/pass_lvl_dlg.h"
#include "screens/start_panel.h"
#include "game/game.h"
#include "game/game_scene.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/ui_mgr.h"

namespace runtest {

// A label's text without its colour markup.
inline std::string Plain(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t close = s[i] == '<' ? s.find('>', i) : std::string::npos;
        if (close == std::string::npos) out += s[i];
        else i = close;
    }
    return out;
}

// Attack() calls of both units, counted frame by frame: a unit's haveAtked
// goes from false to true once per blow (rounds are 0.2 s + 2 x 0.7 s long).
struct BlowCounter {
    bool hero = false, monster = false;
    int blows = 0;
    void Sample(const HeroUnit& h, const MonsterUnit& m) {
        blows += (!hero && h.haveAtked) + (!monster && m.haveAtked);
        hero = h.haveAtked;
        monster = m.haveAtked;
    }
};

class RunFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60;

    void SetUp() override {
        vl::Log::Clear();
        store_ = std::make_unique<vl::SaveStore>(saveDir_ / "save");
        vl::Random::Seed(seed());
        Boot();
    }
    void TearDown() override { game_.reset(); }
    virtual std::uint64_t seed() const { return 7; }
    // The game's own links, in this test's save folder, with a quiet log.
    virtual GameLinks Links() {
        GameLinks links = GameScene::StandardLinks();
        links.store = store_.get();
        links.resourceRoot = VORLUNE_SOURCE_RES_DIR;
        links.logEcho = false;
        return links;
    }

    void Boot() {
        game_.reset();
        game_.emplace(Links());
        engine_ = &game_->engine();
        engine_->Step(kStep);
    }
    // The app quits (and saves) and starts again on the same save folder.
    void Reboot() {
        engine_->SendApplicationQuit();
        Boot();
    }

    // A new run at `diff`, as the difficulty choice starts it.
    MapPanel* NewRun(int diff = 1) {
        DevRunEntrySc::BeginNewRun(diff);
        return Enter();
    }
    // Enters the run panel on whatever the save record holds.
    MapPanel* Enter() {
        UIMgr::Ins().ClosePanel<StartPanel>();
        UIMgr::Ins().ShowPanel<MapPanel>();
        return panel();
    }
    MapPanel* panel() { return UIMgr::GU<MapPanel>(); }
    HeroUnit& hero() { return *panel()->heroSc->heroUnit; }
    MonsterUnit& monster() { return *panel()->monsterSc->monsterUnit; }
    SaveData& save() { return SaveData::Ins(); }
    vl::Engine& engine() { return *engine_; }
    float timeScale() { return engine_->time().timeScale(); }

    void Wait(float seconds) { engine_->RunFor(seconds, kStep); }
    // Steps until `done` holds, at most `limit` seconds of real clock.
    template <class F>
    bool WaitUntil(F done, float limit = 120) {
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return true;
            engine_->Step(kStep);
        }
        return done();
    }
    // Plays the current fight to its end.
    bool FightToEnd() {
        WaitUntil([&] { return panel()->inBattle(); }, 3);
        return WaitUntil([&] { return !panel()->inBattle(); });
    }

    vl::Node* Find(const std::string& path) { return panel()->node()->Find(path); }
    bool Tap(const std::string& path) { return engine_->events().TapNode(Find(path)); }
    float BarX() { return Find("BattleEndUI")->localPosition().x; }
    std::string Label(const std::string& path) {
        vl::Node* n = Find(path);
        auto* t = n ? n->GetComponentInChildren<vl::Text>(true) : nullptr;
        return t ? t->text() : "<no label>";
    }
    // The floor numbers shown, top to bottom.
    std::vector<std::string> FloorLabels() {
        std::vector<std::string> out;
        for (FloorSc* f : panel()->floorScs)
            if (f->node()->activeSelf()) out.push_back(Plain(f->mFloorNum->text()));
        return out;
    }
    FloorSc* FloorNumbered(int n) {
        for (FloorSc* f : panel()->floorScs)
            if (f->orderNum == n) return f;
        return nullptr;
    }
    // Active tips of the pool templates `name` on the dialog layer.
    std::vector<vl::Node*> TipsNamed(const std::string& name) {
        std::vector<vl::Node*> out;
        vl::Node* layer = UIMgr::Ins().dialogUI;
        for (int i = 0; i < layer->childCount(); ++i)
            if (layer->child(i)->name() == name && layer->child(i)->activeSelf())
                out.push_back(layer->child(i));
        return out;
    }
    // Texts of the floating tips on the canvas.
    std::vector<std::string> Tips() {
        std::vector<std::string> out;
        vl::Node* canvas = UIMgr::Ins().canvasTf;
        for (int i = 0; i < canvas->childCount(); ++i) {
            vl::Node* n = canvas->child(i);
            if (n->name() == "TipWord" && n->activeSelf())
                out.push_back(n->GetComponentInChildren<vl::Text>(true)->text());
        }
        return out;
    }
    // The drop a floor's first kill pays this hero.
    int DropGold(int floor) {
        const int tier = CfgMgr::Ins().GetFloorCfg(floor).stepNum;
        return static_cast<int>((1 + hero().goldAddRate) * CfgMgr::Ins().dropConfigs.at(tier).gold);
    }

    // The result dialog on screen: true for a cleared run, false for a death;
    // nothing while it is not open.
    std::optional<bool> Result() {
        auto* dlg = UIMgr::GU<PassLvlDlg>();
        if (!dlg || !dlg->node()->activeSelf()) return std::nullopt;
        return !dlg->reviveBtn->activeSelf();
    }

  private:
    TempDir saveDir_;
    std::unique_ptr<vl::SaveStore> store_;
    std::optional<Game> game_;
    vl::Engine* engine_ = nullptr;
};

}  // namespace runtest
