#pragma once
// Shared set-up of the battle model tests: a fresh save record in a
// temporary save folder, a fresh configuration manager, an engine with the
// canvas and the UI pool (so refusal tips can be read back off the canvas),
// a recording view per unit and a recording controller behind the units'
// controller provider.
//
// Tables: either the shipped ones (LoadShippedTables) or rows put straight
// into the manager's dictionaries by the test (AddSkill, AddMonsterRow, ...),
// which keeps each case's numbers next to its expectations.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_unit.h"
#include "battle/i_battle_ctrl.h"
#include "battleview/battle_sc.h"
#include "config/cfg_mgr.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "platform/text.h"
#include "game/game_components.h"
#include "game/outside_links.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/game_links.h"
#include "ui/ui_mgr.h"

namespace battletest {

// Remembers what its unit asked it to show, in order.
class RecordingView : public vl::ComponentOf<RecordingView, BattleSc> {
  public:
    std::vector<std::string> calls;
    std::vector<BeAtkType> hits;
    std::vector<int> heals;
    // The unit's currHp at every UpdateView.
    std::vector<int> shownHp;

    void UpdateView() override {
        calls.push_back("UpdateView");
        if (mBattleUnit) shownHp.push_back(mBattleUnit->currHp);
    }
    void AtkView() override { calls.push_back("AtkView"); }
    void BeAtkView(BeAtkType type) override {
        calls.push_back("BeAtkView");
        hits.push_back(type);
    }
    void DieView() override { calls.push_back("DieView"); }
    void AtkEndView() override { calls.push_back("AtkEndView"); }
    void addHpView(int num) override {
        calls.push_back("addHpView");
        heals.push_back(num);
    }
    void ShowStarIco() override { calls.push_back("ShowStarIco"); }
    void ShowColorStarIco() override { calls.push_back("ShowColorStarIco"); }
    void ShowDrop() override { calls.push_back("ShowDrop"); }

    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name;
        return n;
    }
    void clear() {
        calls.clear();
        hits.clear();
        heals.clear();
        shownHp.clear();
    }
};

class RecordingCtrl : public IBattleCtrl {
  public:
    int nextAtks = 0;
    void NextAtk() override { ++nextAtks; }
    void SkillView(const std::string&, std::function<void()> call) override {
        if (call) call();
    }
    void InitFloor() override {}
    void BattleOver() override {}
};

class BattleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vl::Log::Clear();
        store_ = std::make_unique<vl::SaveStore>(saveDir_ / "save");
        // Wired as a game is: this test's store, the shipped resources, a quiet log.
        GameLinks links;
        links.store = store_.get();
        links.resourceRoot = VORLUNE_SOURCE_RES_DIR;
        links.logEcho = false;
        outside_.emplace(links);
        SaveData::Dispose();
        CfgMgr::Dispose();
        vl::Prefab::ClearCache();
        RegisterGameComponents();
        canvas = vl::Node::Create("Canvas", engine.root());
        canvas->SetSize({720, 1280});
        engine.pools().Register(UIMgr::UI_POOL_NAME, "Qorin/Prefab/Pool");
        UIMgr::Dispose();
        UIMgr::Ins().Attach(engine);
        UIMgr::Ins().links().battleCtrl = [this] { return static_cast<IBattleCtrl*>(&ctrl); };
        vl::Random::Seed(20240611);
    }
    void TearDown() override {
        UIMgr::Dispose();
        vl::Prefab::ClearCache();
        SaveData::Dispose();
        CfgMgr::Dispose();
        outside_.reset();
    }

    void LoadShippedTables() {
        SaveData::Ins().Load();
        CfgMgr::Ins().Init();
    }

    // --- table rows put straight into the manager ---
    static void AddSkill(int id, int type1, double num1, int type2 = 0, double num2 = 0,
                         const std::string& name = "技") {
        SkillConfig s;
        s.Id = id;
        s.skillName = name;
        s.tip = name;
        s.type_1 = type1;
        s.num_1 = num1;
        s.type_2 = type2;
        s.num_2 = num2;
        CfgMgr::Ins().skillConfigs.Add(id, s);
    }
    static void AddHero(int id, int hp, int atk, int def, int skillId,
                        const std::string& name = "试炼者") {
        HeroConfig h;
        h.Id = id;
        h.mName = name;
        h.skillId = skillId;
        h.hp = hp;
        h.atkPoint = atk;
        h.defPoint = def;
        CfgMgr::Ins().heroConfigs.Add(id, h);
    }
    struct MonsterRow {
        int id;
        std::string name;
        std::string skillId;
        int hp = 0, atk = 0, def = 0, hpAdd = 0, apAdd = 0, dpAdd = 0;
        int lvlOrder = 2;
    };
    static void AddMonsterRow(const MonsterRow& r) {
        MonsterConfig m;
        m.Id = r.id;
        m.mName = r.name;
        m.lvlOrder = r.lvlOrder;
        m.skillId = r.skillId;
        m.hp = r.hp;
        m.atkPoint = r.atk;
        m.defPoint = r.def;
        m.hpAdd = r.hpAdd;
        m.apAdd = r.apAdd;
        m.dpAdd = r.dpAdd;
        CfgMgr::Ins().monsterConfigs.Add(r.id, m);
    }
    // A talent of effect `sType` with values 0.1, 0.2, ... per level, at `lvl`.
    static void AddTalent(int id, int sType, int lvl) {
        TalentConfig t;
        t.Id = id;
        t.tName = "天赋";
        t.tip = "天赋%";
        t.num = "0.1|0.2|0.3|0.4|0.5";
        t.price = "1|2|3|4|5";
        t.sType = sType;
        auto obj = std::make_unique<TalentCfgObj>(t);
        obj->SetLvl(lvl);
        CfgMgr::Ins().talentCfgObjs.push_back(std::move(obj));
    }

    // The texts of the tips floating on the canvas, oldest first.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        for (int i = 0; i < canvas->childCount(); ++i) {
            vl::Node* n = canvas->child(i);
            if (n->name() != "TipWord" || !n->activeInHierarchy()) continue;
            if (auto* t = n->GetComponentInChildren<vl::Text>(true)) out.push_back(t->text());
        }
        return out;
    }

    TempDir saveDir_;
    std::unique_ptr<vl::SaveStore> store_;
    std::optional<OutsideLinks> outside_;
    vl::Engine engine;
    vl::Node* canvas = nullptr;
    RecordingCtrl ctrl;
};

}  // namespace battletest
