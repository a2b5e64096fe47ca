// The monkey: the whole game booted headless in a temporary save folder, then
// driven by a seeded stream of random actions (taps on whatever can take one,
// taps and drags anywhere, waits on the game clock, the app sent to the
// background and back, new runs, restarts), with the game's invariants checked
// after every action. A failure names the seed, the step and the last actions,
// so that VORLUNE_MONKEY_SEED=<seed> VORLUNE_MONKEY_SEEDS=1 replays it.
//
// Size: VORLUNE_MONKEY_STEPS actions per seed (default 2000),
// VORLUNE_MONKEY_SEEDS seeds (default 3) from VORLUNE_MONKEY_SEED (default 1).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_mgr.h"
#include "ads/dog_dlg.h"
#include "battle/battle_unit.h"
#include "battle/hero_unit.h"
#include "battle/i_battle_ctrl.h"
#include "battle/monster_unit.h"
#include "battleview/battle_sc.h"
#include "battleview/hero_sc.h"
#include "battleview/monster_sc.h"
#include "config/cfg_mgr.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/reward_video_sdk.h"
#include "platform/save_store.h"
#include "platform/tap_handler.h"
#include "run/dev_run_entry_sc.h"
#include "run/floor_sc.h"
#include "run/map_panel.h"
#include "run/pass_lvl_dlg.h"
#include "screens/diamond_sc.h"
#include "screens/start_panel.h"
#include "game/game.h"
#include "game/game_scene.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/base_panel.h"
#include "ui/ui_mgr.h"

namespace {

long EnvLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : fallback;
}

// An ad network that answers at once and in order, on the main thread, when
// the monkey delivers: a load always fills, a shown video is always watched to
// the end and closed. Threads would make a seed unrepeatable.
class InstantAdSdk : public vl::RewardVideoSdk {
  public:
    void Setup(const std::string&, const std::string&, const vl::RewardVideoUserConfig&) override {}
    void LoadRewardVideo(const vl::RewardVideoSlot& slot,
                         std::shared_ptr<vl::RewardVideoLoadListener> l) override {
        ad_.codeId = slot.codeId();
        ad_.network = "monkey";
        ad_.ecpm = "0";
        queue_.push_back([this, l] {
            ready_ = true;
            l->OnRewardVideoAdLoad(ad_);
            l->OnRewardVideoAdCached();
        });
    }
    bool IsRewardVideoReady() const override { return ready_; }
    void ShowRewardVideo(std::shared_ptr<vl::RewardVideoInteractListener> l) override {
        ready_ = false;
        ++shown;
        queue_.push_back([l] {
            l->OnAdShow();
            l->OnVideoComplete();
            l->OnRewardVerify(true);
            l->OnRewardVerify(true, vl::RewardVideoReward{"diamond", 1, "monkey"});
            l->OnAdClose();
        });
    }
    vl::RewardVideoAd ShowingAd() const override { return ad_; }

    // Runs the reports queued so far (the game hops them onto its dispatcher).
    void Deliver() {
        std::deque<std::function<void()>> now;
        now.swap(queue_);
        for (auto& f : now) f();
    }

    static inline long shown = 0;

  private:
    std::deque<std::function<void()>> queue_;
    bool ready_ = false;
    vl::RewardVideoAd ad_;
};

// Stands between the fight's units and the run panel and watches the blow
// chain. A blow plays for BE_ATK_BACK_TIME + BE_ATK_BACK_WAIT_TIME + 0.1 s of
// game time before its view reports its end, and the next blow starts only
// after that report; so with one chain two reports are never closer than a
// blow's length. Two chains running side by side report closer than that.
class ChainWatch : public IBattleCtrl {
  public:
    static constexpr double kBlow =
        BattleSc::BE_ATK_BACK_TIME + BattleSc::BE_ATK_BACK_WAIT_TIME + 0.1;
    // One fast frame of slack: timed calls land on frame boundaries.
    static constexpr double kSlack = 4.0 / 60 + 1e-3;

    explicit ChainWatch(vl::Engine& e) : engine_(e) {}

    void NextAtk() override {
        const double now = engine_.time().time();
        if (last_ >= 0 && now - last_ < kBlow - kSlack) {
            std::ostringstream s;
            s << "two blows ended " << (now - last_) << " s of game time apart (a blow lasts " << kBlow
              << " s): more than one blow chain is running";
            problem = s.str();
        }
        last_ = now;
        if (MapPanel* p = UIMgr::GU<MapPanel>()) p->NextAtk();
    }
    void SkillView(const std::string& name, std::function<void()> call) override {
        if (MapPanel* p = UIMgr::GU<MapPanel>()) p->SkillView(name, std::move(call));
    }
    void InitFloor() override {
        if (MapPanel* p = UIMgr::GU<MapPanel>()) p->InitFloor();
    }
    void BattleOver() override {
        if (MapPanel* p = UIMgr::GU<MapPanel>()) p->BattleOver();
    }
    // The blows still belong to the panel's fight.
    const vl::Node* fightScope() const override {
        MapPanel* p = UIMgr::GU<MapPanel>();
        return p ? p->fightScope() : nullptr;
    }
    const vl::Node* runScope() const override {
        MapPanel* p = UIMgr::GU<MapPanel>();
        return p ? p->runScope() : nullptr;
    }

    // Puts itself between every unit of the run panel and the panel.
    void Adopt() {
        MapPanel* p = UIMgr::GU<MapPanel>();
        if (!p) return;
        auto take = [&](BattleUnit* u) {
            if (u && u->mBattleCtrl) u->mBattleCtrl = this;
        };
        if (p->heroSc) take(p->heroSc->heroUnit.get());
        for (FloorSc* f : p->floorScs)
            if (f && f->currMnstSc) take(f->currMnstSc->monsterUnit.get());
        if (p->monsterSc) take(p->monsterSc->monsterUnit.get());
    }

    std::string problem;

  private:
    vl::Engine& engine_;
    double last_ = -1;
};

class Monkey {
  public:
    Monkey(std::uint64_t seed, long steps) : seed_(seed), steps_(steps), rng_(seed) {
        vl::Log::Clear();
        store_ = std::make_unique<vl::SaveStore>(dir_ / "save");
        vl::Random::Seed(seed);
        Boot();
    }
    ~Monkey() {
        watch_.reset();
        game_.reset();
    }

    // Runs the actions; returns the failure, empty when every invariant held.
    std::string Run() {
        std::string why = Check();
        for (step_ = 0; step_ < steps_ && why.empty(); ++step_) {
            Act();
            if (trace_) std::cout << step_ << ": " << history_.back() << " | open: " << OpenNames() << "\n";
            why = Check();
        }
        if (why.empty()) return {};
        std::ostringstream s;
        s << "monkey seed " << seed_ << ", step " << step_ << ": " << why
          << "\nreplay: VORLUNE_MONKEY_SEED=" << seed_ << " VORLUNE_MONKEY_SEEDS=1 VORLUNE_MONKEY_STEPS="
          << step_ + 1 << "\nlast actions:\n";
        for (const std::string& a : history_) s << "  " << a << "\n";
        return s.str();
    }
    long stepsRun() const { return step_; }

  private:
    using Dist = std::uniform_int_distribution<int>;

    void Boot() {
        watch_.reset();
        game_.reset();
        sdk_ = nullptr;
        GameLinks links = GameScene::StandardLinks();
        links.store = store_.get();
        links.resourceRoot = VORLUNE_SOURCE_RES_DIR;
        links.logEcho = false;
        // A fixed day, so that the daily ad counter does not depend on the date.
        links.clock = [] { return std::time_t{1775131200}; };
        links.adSdk = [this](vl::Engine&, const AdSettings&) {
            auto sdk = std::make_unique<InstantAdSdk>();
            sdk_ = sdk.get();
            return sdk;
        };
        game_.emplace(std::move(links));
        engine_ = &game_->engine();
        watch_ = std::make_unique<ChainWatch>(*engine_);
        Frames(1);
    }

    int Roll(int lo, int hi) { return Dist(lo, hi)(rng_); }
    float RollF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    vl::Vec2 RollPoint() {
        return {RollF(-vl::Engine::kCanvasWidth / 2, vl::Engine::kCanvasWidth / 2),
                RollF(-vl::Engine::kCanvasHeight / 2, vl::Engine::kCanvasHeight / 2)};
    }

    // One frame step, then the ad network's reports and the watcher's hold on
    // any unit that was made in it.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(dt);
            if (sdk_) sdk_->Deliver();
            watch_->Adopt();
        }
    }

    void Note(std::string what) {
        history_.push_back(std::move(what));
        if (history_.size() > 30) history_.pop_front();
    }

    // Every active node with something that takes a tap, in draw order.
    std::vector<vl::Node*> Tappable() {
        std::vector<vl::Node*> out;
        engine_->root()->Visit([&](const vl::Node& n) {
            if (!n.activeInHierarchy()) return false;
            for (const auto& c : n.components())
                if (auto* h = dynamic_cast<vl::TapHandler*>(c.get()); h && h->Interactable()) {
                    out.push_back(const_cast<vl::Node*>(&n));
                    break;
                }
            return true;
        });
        return out;
    }

    bool Shown(const char* panel) {
        vl::Node* n = engine_->root()->FindDeep(panel);
        return n && n->activeInHierarchy();
    }
    // How many panels and dialogs are open.
    int OpenPanels() {
        int n = 0;
        for (vl::Node* layer : {UIMgr::Ins().NormalTf, UIMgr::Ins().dialogUI})
            for (int i = 0; layer && i < layer->childCount(); ++i)
                if (vl::Node* c = layer->child(i); c->activeSelf() && c->GetComponent<BasePanel>()) ++n;
        return n;
    }
    std::string OpenNames() {
        std::string out;
        for (vl::Node* layer : {UIMgr::Ins().NormalTf, UIMgr::Ins().dialogUI})
            for (int i = 0; layer && i < layer->childCount(); ++i)
                if (vl::Node* c = layer->child(i); c->activeSelf() && c->GetComponent<BasePanel>())
                    out += c->name() + " ";
        return out;
    }
    // The dialogs through which diamonds may be earned are in front.
    bool EarningShown() { return Shown(DogDlg::kPanelName) || Shown(PassLvlDlg::kPanelName); }

    void Act() {
        before_ = Snapshot();
        earningBefore_ = EarningShown();
        adsBefore_ = InstantAdSdk::shown;
        const int r = Roll(0, 99);
        std::ostringstream s;
        if (r < 45) {
            std::vector<vl::Node*> all = Tappable();
            if (all.empty()) {
                s << "no button to tap";
                Frames(1);
            } else {
                vl::Node* n = all[static_cast<std::size_t>(Roll(0, static_cast<int>(all.size()) - 1))];
                s << "tap " << n->Path();
                Note(s.str());
                s.str("");
                // A finger only reaches what is on the screen: the part of
                // the node inside the canvas, at its centre.
                const vl::Rect r = n->WorldRect();
                const float l = std::max(r.left(), -vl::Engine::kCanvasWidth / 2);
                const float rt = std::min(r.right(), vl::Engine::kCanvasWidth / 2);
                const float b = std::max(r.bottom(), -vl::Engine::kCanvasHeight / 2);
                const float t = std::min(r.top(), vl::Engine::kCanvasHeight / 2);
                if (l > rt || b > t) {
                    history_.back() += " (off the screen)";
                } else {
                    bool hit = engine_->events().TapAt({(l + rt) / 2, (b + t) / 2});
                    history_.back() += hit ? "" : " (not reached)";
                }
                Frames(Roll(1, 3));
                return;
            }
        } else if (r < 60) {
            vl::Vec2 p = RollPoint();
            s << "tap at (" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ")";
            Note(s.str());
            engine_->events().TapAt(p);
            Frames(Roll(1, 3));
            return;
        } else if (r < 68) {
            vl::Vec2 a = RollPoint(), b = RollPoint();
            const int moves = Roll(1, 8);
            s << "drag (" << static_cast<int>(a.x) << ", " << static_cast<int>(a.y) << ") -> ("
              << static_cast<int>(b.x) << ", " << static_cast<int>(b.y) << ") in " << moves << " moves";
            Note(s.str());
            engine_->PushInput({vl::InputEvent::Kind::Down, a, 0});
            Frames(1);
            for (int i = 1; i <= moves; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(moves);
                engine_->PushInput({vl::InputEvent::Kind::Move, a + (b - a) * t, 0});
                Frames(1);
            }
            engine_->PushInput({vl::InputEvent::Kind::Up, b, 0});
            Frames(1);
            return;
        } else if (r < 86) {
            const int frames = Roll(1, 60);
            s << "wait " << frames << " frames";
            Note(s.str());
            Frames(frames);
            return;
        } else if (r < 91) {
            // A long wait, jumping from one due event to the next.
            const double seconds = RollF(1, 30);
            s << "wait " << seconds << " s by events";
            Note(s.str());
            for (double left = seconds; left > 1e-6;) {
                left -= engine_->AdvanceToNextEvent(left);
                if (sdk_) sdk_->Deliver();
                watch_->Adopt();
            }
            return;
        } else if (r < 95) {
            const int frames = Roll(0, 30);
            s << "pause for " << frames << " frames, resume";
            Note(s.str());
            engine_->SendApplicationPause(true);
            Frames(frames);
            engine_->SendApplicationPause(false);
            Frames(1);
            return;
        } else if (r < 98) {
            // As the command line's --new-run does it: from the start
            // screen with nothing open over it.
            if (Shown(StartPanel::kPanelName) && OpenPanels() == 1) {
                const int diff = Roll(1, 3);
                s << "new run at difficulty " << diff;
                Note(s.str());
                DevRunEntrySc::BeginNewRun(diff);
                UIMgr::Ins().ClosePanel<StartPanel>();
                UIMgr::Ins().ShowPanel<MapPanel>();
                Frames(1);
                return;
            }
            s << "(no new run: not on the start screen)";
            Note(s.str());
            Frames(1);
            return;
        } else {
            Note("quit and start again");
            engine_->SendApplicationQuit();
            Boot();
            // A restart is not a rise through the game: judge from here.
            before_ = Snapshot();
            return;
        }
        Note(s.str());
    }

    struct Figures {
        int gold = 0;
        int diamond = 0;
    };
    Figures Snapshot() {
        SaveData& d = SaveData::Ins();
        return {d.gold, d.diamond};
    }

    std::string Check() {
        SaveData& d = SaveData::Ins();
        std::ostringstream s;
        if (d.gold < 0) s << "gold is negative (" << d.gold << ")";
        else if (d.diamond < 0) s << "diamonds are negative (" << d.diamond << ")";
        else if (MapPanel* p = UIMgr::GU<MapPanel>(); p && p->node()->activeInHierarchy() && p->gold() < 0)
            s << "the run's gold is negative (" << p->gold() << ")";
        else if (d.diamond > before_.diamond && !earningBefore_ && !EarningShown() &&
                 InstantAdSdk::shown == adsBefore_)
            s << "diamonds rose from " << before_.diamond << " to " << d.diamond
              << " with no result, gift or reward in sight";
        else if (!watch_->problem.empty())
            s << watch_->problem;
        if (!s.str().empty()) return s.str();
        if (std::string why = CheckRecord(); !why.empty()) return why;
        return CheckLog();
    }

    // The record on disk, whenever it changed, reads back and holds sane values.
    std::string CheckRecord() {
        std::optional<std::string> text = store_->Read(SaveData::SAVE_LBL());
        if (!text) return store_->Exists(SaveData::SAVE_LBL()) ? "the save record cannot be read" : "";
        if (*text == lastRecord_) return {};
        lastRecord_ = *text;
        try {
            SaveData r = SaveData::FromJson(nlohmann::json::parse(*text));
            std::ostringstream s;
            if (r.gold < 0 || r.diamond < 0) s << "the saved gold or diamonds are negative";
            else if (r.currDiffNum < 0 || r.currDiffNum > 3) s << "saved currDiffNum " << r.currDiffNum;
            else if (r.floorNum < 0 || r.floorNum > 20) s << "saved floorNum " << r.floorNum;
            else if (r.monsterObjIds.size() != 5 || r.starNums.size() != 5)
                s << "saved devoured slots are not five";
            else if (r.adTimes < 0 || r.adTimes > AdMgr::MAX_AD_TIMES) s << "saved adTimes " << r.adTimes;
            if (!s.str().empty()) return s.str() + "\nrecord:\n" + *text;
        } catch (const std::exception& e) {
            return std::string("the saved record does not read back: ") + e.what() + "\nrecord:\n" + *text;
        }
        return {};
    }

    // Error lines the game writes on purpose.
    static bool Expected(const std::string& line) {
        // Written at every start-up as an error, so that it shows in the
        // device log whatever its level filter.
        return line.rfind("AdMgr: the ad SDK is initialised for ", 0) == 0;
    }
    std::string CheckLog() {
        std::string why;
        for (const vl::Log::Entry& e : vl::Log::Recent())
            if (e.error && why.empty() && !Expected(e.text)) why = "error line in the log: " + e.text;
        vl::Log::Clear();
        return why;
    }

    std::uint64_t seed_;
    long steps_;
    long step_ = 0;
    std::mt19937_64 rng_;
    TempDir dir_;
    std::unique_ptr<vl::SaveStore> store_;
    std::optional<Game> game_;
    vl::Engine* engine_ = nullptr;
    std::unique_ptr<ChainWatch> watch_;
    InstantAdSdk* sdk_ = nullptr;
    std::deque<std::string> history_;
    Figures before_;
    bool earningBefore_ = false;
    long adsBefore_ = 0;
    std::string lastRecord_;
    // VORLUNE_MONKEY_TRACE=1 prints every action and the panels open after it.
    bool trace_ = EnvLong("VORLUNE_MONKEY_TRACE", 0) != 0;
};

TEST(Monkey, EveryScreenKeepsItsInvariants) {
    const long steps = EnvLong("VORLUNE_MONKEY_STEPS", 2000);
    const long seeds = EnvLong("VORLUNE_MONKEY_SEEDS", 3);
    const long first = EnvLong("VORLUNE_MONKEY_SEED", 1);
    long total = 0;
    int failures = 0;
    for (long s = first; s < first + seeds; ++s) {
        Monkey m(static_cast<std::uint64_t>(s), steps);
        std::string why = m.Run();
        total += m.stepsRun();
        if (!why.empty()) {
            ++failures;
            ADD_FAILURE() << why;
        }
    }
    std::cout << "monkey: " << seeds << " seeds from " << first << ", " << total
              << " steps, " << failures << " invariant failures\n";
}

}  // namespace
