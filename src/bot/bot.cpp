#include "bot/bot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <cctype>
#include <charconv>
#include <sstream>

#include "bot/bot_policy.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/save_store.h"
#include "platform/text.h"

namespace {

const std::string kDialogsPath = Bot::kDialogs;
// One blow, lunge to the next lunge, lasts 0.7 s of game time; two chains
// side by side lunge closer together. A little under, for the look's grain.
constexpr double kBlowGap = 0.6;

}  // namespace

std::string Bot::Plain(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i);
            if (close == std::string::npos) {
                out.append(s, i, std::string::npos);
                break;
            }
            i = close;
            continue;
        }
        out += s[i];
    }
    return out;
}

int Bot::TrailingInt(const std::string& s, int fallback) {
    std::size_t end = s.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
    if (begin == end) return fallback;
    if (begin > 0 && s[begin - 1] == '-') --begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + end, value);
    return ec == std::errc() && ptr == s.data() + end ? value : fallback;
}

const char* Bot::PolicyName(Policy p) {
    switch (p) {
        case Policy::Careful: return "careful";
        case Policy::Frugal: return "frugal";
        case Policy::Naive: break;
    }
    return "naive";
}

bool Bot::ParsePolicy(const std::string& s, Policy& out) {
    if (s == "naive") out = Policy::Naive;
    else if (s == "careful") out = Policy::Careful;
    else if (s == "frugal") out = Policy::Frugal;
    else return false;
    return true;
}

Bot::Bot(vl::Engine& engine, Config config)
    : engine_(&engine),
      config_(config),
      policy_(BotPolicy::Make(config.policy)),
      rng_(config.seed ^ 0x9e3779b97f4a7c15ull) {
    vl::SaveStore::Current().SetOnChange([this] {
        saved_ = true;
        ++saves_;
    });
}

Bot::~Bot() { vl::SaveStore::Current().SetOnChange(nullptr); }

// --- observing ---

void Bot::NewLook() {
    goldSeen_ = -2;
    floorLooked_ = false;
}

vl::Node* Bot::Resolve(const std::string& path) const {
    // Most looks ask for the same few paths, kept in statics: they are found
    // by the string's address (and checked by its text) before any hashing.
    Hot& hot = hot_[(reinterpret_cast<std::uintptr_t>(&path) >> 4) % hot_.size()];
    if (hot.key != &path || hot.path != path) hot = {&path, path, &found_[path]};
    Found& f = *hot.found;
    const std::uint64_t version = engine_->nodes().structureVersion();
    if (f.version != version) {
        vl::Node* n = engine_->root()->Find(path);
        f = {n ? n->id() : vl::NodeId{}, version};
        return n;
    }
    return f.id ? vl::Node::FromId(f.id) : nullptr;
}

vl::Node* Bot::Active(const std::string& path) const {
    vl::Node* n = Resolve(path);
    return n && n->activeInHierarchy() ? n : nullptr;
}

std::string Bot::LabelOf(const vl::Node* n) {
    if (!n) return {};
    auto* t = n->GetComponentInChildren<vl::Text>();
    return t ? t->text() : std::string{};
}

std::string Bot::Label(const std::string& path) const {
    return LabelOf(Active(path));
}

std::vector<vl::Node*> Bot::ActiveNamed(vl::Node* under, const std::string& name) const {
    std::vector<vl::Node*> out;
    if (!under || !under->activeInHierarchy()) return out;
    // The walk stops at an inactive node, so every node it reaches below an
    // active `under` is active when it is active itself.
    under->Visit([&](const vl::Node& n) {
        if (!n.activeSelf()) return false;
        if (n.name() == name) out.push_back(const_cast<vl::Node*>(&n));
        return true;
    });
    return out;
}

int Bot::GoldShown() const {
    if (goldSeen_ == -2) {
        static const std::string path = std::string(kMap) + "/topUI/gold/goldTxt";
        vl::Node* n = Active(path);
        goldSeen_ = n ? TrailingInt(Plain(LabelOf(n)), -1) : -1;
    }
    return goldSeen_;
}

int Bot::DiamondsShown() const {
    static const std::string path = std::string(kStart) + "/diamond/Txt";
    vl::Node* n = Active(path);
    return n ? TrailingInt(Plain(LabelOf(n)), -1) : -1;
}

bool Bot::BarIn() const {
    static const std::string barPath = std::string(kMap) + "/BattleEndUI", nextPath = barPath + "/NextBtn";
    vl::Node* bar = Active(barPath);
    vl::Node* next = Active(nextPath);
    if (!bar || !next || std::fabs(bar->localPosition().x) > 1) return false;
    // A closed choice is dimmed.
    auto* img = next->GetComponent<vl::Image>();
    return !img || img->alpha() > 0.99f;
}

vl::Node* Bot::CurrentFloor() const {
    if (floorLooked_ && floorLookedFor_ == floor_) return vl::Node::FromId(floorLookId_);
    floorLooked_ = true;
    floorLookedFor_ = floor_;
    vl::Node* f = FindCurrentFloor();
    floorLookId_ = f ? f->id() : vl::NodeId{};
    return f;
}

vl::Node* Bot::FindCurrentFloor() const {
    const std::string want = "第" + std::to_string(floor_) + "层";
    auto shows = [&](vl::Node* f) {
        vl::Node* num = f ? f->Find("FloorNum") : nullptr;
        return num && f->activeInHierarchy() && Plain(LabelOf(num)) == want;
    };
    // The floor found at the last look, while it still shows this floor.
    if (vl::Node* f = vl::Node::FromId(floorSeen_); shows(f)) return f;
    static const std::string allFloor = std::string(kMap) + "/AllFloor";
    for (vl::Node* f : ActiveNamed(Active(allFloor), "Floor"))
        if (shows(f)) {
            floorSeen_ = f->id();
            return f;
        }
    return nullptr;
}

void Bot::TakeLook(Look& out) const {
    static const std::string normal = "Canvas/UINormal", heroHp = std::string(kMap) + "/HeroPre/HpBar/Txt",
                             bar = std::string(kMap) + "/BattleEndUI";
    out.screens.clear();
    for (const std::string* layer : {&normal, &kDialogsPath})
        if (vl::Node* l = Active(*layer))
            for (int i = 0; i < l->childCount(); ++i)
                if (l->child(i)->activeSelf()) out.screens.push_back(l->child(i)->id());
    out.heroHp = Label(heroHp);
    vl::Node* f = CurrentFloor();
    out.monsterHp = f ? LabelOf(f->Find("InMonsterPre/HpBar/Txt")) : std::string{};
    out.gold = GoldShown();
    out.diamonds = DiamondsShown();
    vl::Node* b = Active(bar);
    out.barX = b ? std::lround(b->localPosition().x) : 0;
}

std::string Bot::Look::Describe() const {
    return std::to_string(screens.size()) + " screens open, hero " + heroHp + ", monster " + monsterHp +
           ", gold " + std::to_string(gold) + ", diamonds " + std::to_string(diamonds) + ", bar at " +
           std::to_string(barX);
}

// --- acting ---

void Bot::Fail(const std::string& why) const {
    std::ostringstream s;
    s << "bot (" << PolicyName(config_.policy) << ", difficulty " << config_.difficulty << ", seed "
      << config_.seed << "), run " << run_ << ", floor " << floor_ << ", at "
      << std::lround(clock_ - runStart_) << " s: " << why;
    throw BotFailure(s.str());
}

void Bot::Tap(vl::Node* n, const char* what) {
    NewLook();
    if (!n) Fail(std::string("no ") + what + " on screen to tap");
    if (!engine_->events().TapNode(n)) Fail(std::string("the tap on ") + what + " reached nothing");
}

bool Bot::TryTap(vl::Node* n) {
    NewLook();
    return engine_->events().TapNode(n);
}

void Bot::NextFloor() {
    TapPath(std::string(kMap) + "/BattleEndUI/NextBtn");
    ++floor_;
    sweepsHere_ = 0;
}

void Bot::Sweep() {
    TapPath(std::string(kMap) + "/BattleEndUI/CleanBtn");
    ++sweepsHere_;
}

void Bot::TapPath(const std::string& path) {
    NewLook();
    std::string why;
    if (!engine_->events().TapPath(path, &why)) Fail("tap " + path + ": " + why);
}

void Bot::Tick() {
    clock_ += engine_->AdvanceToNextEvent(kLook);
    NewLook();
    CheckShown();
    // Gold is counted at every look, so that a drop paid while the bot waits
    // on the choice bar is not netted against the devour that follows it.
    if (const int gold = GoldShown(); gold >= 0 && record_) {
        if (lastGold_ >= 0 && gold > lastGold_) record_->goldEarned += gold - lastGold_;
        lastGold_ = gold;
        record_->goldLeft = gold;
    }
    WatchBlows();
    // The record is read back and checked at the first save of each floor
    // (and at the end of the run): a run writes it every few seconds of play,
    // and the screens' own figures are checked at every look anyway.
    if (saved_) {
        saved_ = false;
        if (checkedFloor_ != floor_) {
            checkedFloor_ = floor_;
            CheckSave();
        }
    }
    TakeLook(look_);
    if (!(look_ == lastLook_)) {
        std::swap(lastLook_, look_);
        lastChange_ = clock_;
    } else if (clock_ - lastChange_ > config_.watchdogSeconds) {
        Fail("stuck: nothing on screen changed for " + std::to_string(std::lround(clock_ - lastChange_)) +
             " s (" + lastLook_.Describe() + ")");
    }
    if (clock_ - runStart_ > config_.runLimitSeconds) Fail("the run never ends");
}

void Bot::Wait(double seconds) {
    const double until = clock_ + seconds;
    while (clock_ < until - 1e-9) Tick();
}

void Bot::CheckShown() const {
    static const std::string map = kMap, goldTxt = std::string(kMap) + "/topUI/gold/goldTxt",
                             counters[] = {std::string(kStart) + "/diamond/Txt",
                                           std::string(kTalents) + "/titleBar/diamond/Txt"};
    const int gold = GoldShown();
    if (gold < 0 && Active(map) && Active(goldTxt)) Fail("the gold label reads " + Label(goldTxt));
    for (const std::string& path : counters)
        if (vl::Node* n = Active(path); n && TrailingInt(Plain(LabelOf(n)), -1) < 0)
            Fail("a diamond counter reads " + LabelOf(n));
}

// A figure lunges toward its opponent (the hero to the right, the monster to
// the left) at the start of its blow; a knock-back pushes it the other way.
void Bot::WatchBlows() {
    static const std::string avatar = std::string(kMap) + "/HeroPre/Avator";
    vl::Node* hero = Active(avatar);
    vl::Node* f = hero ? CurrentFloor() : nullptr;
    vl::Node* monster = f ? f->Find("InMonsterPre/Avator") : nullptr;
    const bool heroNow = hero && hero->localPosition().x > 0.5f;
    const bool monsterNow = monster && monster->activeInHierarchy() && monster->localPosition().x < -0.5f;
    if (heroNow && !heroLunging_) {
        // The hero strikes first in every round: its lunges count the rounds.
        if (!inFight_) {
            inFight_ = true;
            sweepFight_ = sweepsHere_ > 0;
            fightRounds_ = 0;
            // The round's wait before the first blow belongs to the fight.
            fightStart_ = clock_ - 0.2;
        }
        ++fightRounds_;
    }
    if ((heroNow && !heroLunging_) || (monsterNow && !monsterLunging_)) {
        if (clock_ - lastLunge_ < kBlowGap)
            Fail("two blows began " + std::to_string(clock_ - lastLunge_) +
                 " s of game time apart: more than one blow chain is running");
        lastLunge_ = clock_;
    }
    heroLunging_ = heroNow;
    monsterLunging_ = monsterNow;
}

void Bot::EndFight() {
    if (!inFight_) return;
    inFight_ = false;
    if (sweepFight_ || !record_) return;
    // A floor fought again after a revive keeps its first fight.
    for (const RunRecord::Fight& f : record_->fights)
        if (f.floor == floor_) return;
    record_->fights.push_back({floor_, fightRounds_, clock_ - fightStart_});
}

void Bot::CheckSave() const {
    std::optional<std::string> text = vl::SaveStore::Current().Read("save");
    if (!text) Fail("no save record after a save");
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) Fail("the save record is not JSON");
    auto field = [&](const char* k) {
        if (!j.contains(k) || !j[k].is_number_integer()) Fail(std::string("the save record has no ") + k);
        return j[k].get<long long>();
    };
    if (field("gold") < 0) Fail("the save record holds negative gold");
    if (field("diamond") < 0) Fail("the save record holds negative diamonds");
    const long long floor = field("floorNum");
    if (floor < 0 || floor > kLastFloor) Fail("the save record stands on floor " + std::to_string(floor));
}

// --- phases ---

void Bot::StartRun(RunRecord& r) {
    for (double t = 0; !Active(std::string(kStart) + "/startGameBtn") && !Active(kMap); t += kLook) {
        if (t > 10) Fail("neither the start screen nor a run is up");
        Tick();
    }
    if (Active(kMap)) return;  // straight into a run
    Wait(0.3);
    const int before = DiamondsShown();
    policy_->BeforeRun(*this, r);
    r.diamondsGained = -(before - r.diamondsSpent);  // completed at the end of the run
    TapPath(std::string(kStart) + "/startGameBtn");
    Wait(0.5);
    if (!Active(kMap)) {
        vl::Node* dlg = Active(std::string(kDialogs) + "/DifficultyDlg");
        if (!dlg) Fail("the start button opened neither a run nor the difficulty choice");
        std::vector<vl::Node*> cells = ActiveNamed(dlg, "DiffCell");
        int pick = std::clamp(config_.difficulty, 1, static_cast<int>(cells.size())) - 1;
        // A locked difficulty shows its lock: fall back to the hardest open one.
        auto locked = [&](int i) {
            vl::Node* lock = cells[static_cast<std::size_t>(i)]->Find("up/lockIco");
            return lock && lock->activeInHierarchy();
        };
        while (pick > 0 && locked(pick)) --pick;
        r.difficulty = pick + 1;
        Tap(cells.empty() ? nullptr : cells[static_cast<std::size_t>(pick)]->Find("chooseBtn"),
            "a difficulty");
    }
    for (double t = 0; !Active(kMap); t += kLook) {
        if (t > 5) Fail("the run screen does not come up");
        Tick();
    }
}

void Bot::PlayFloors(RunRecord& r) {
    for (;;) {
        Tick();
        r.floor = std::max(r.floor, floor_);
        if (r.hero.empty()) r.hero = Plain(Label(std::string(kMap) + "/HeroPre/Avator/NameTxt"));

        if (BarIn()) EndFight();
        static const std::string resultPath = std::string(kDialogs) + "/PassLvlDlg",
                                 upPath = std::string(kDialogs) + "/ChooseUpStarDlg";
        if (vl::Node* result = Active(resultPath)) {
            // The HP label as the last blow left it, before anything heals.
            const std::string hp = Plain(Label(std::string(kMap) + "/HeroPre/HpBar/Txt"));
            EndFight();
            Wait(0.5);
            r.cleared = Active(std::string(kDialogs) + "/PassLvlDlg/succContentTxt") != nullptr;
            if (const std::size_t slash = hp.find('/'); r.cleared && slash != std::string::npos) {
                const int now = TrailingInt(hp.substr(0, slash), -1), max = TrailingInt(hp.substr(slash + 1), 0);
                if (now >= 0 && max > 0) r.hpShareEnd = static_cast<double>(now) / max;
            }
            Tap(result->Find("CloseBtn"), "the result's close button");
            for (double t = 0; !Active(std::string(kStart) + "/startGameBtn"); t += kLook) {
                if (t > 10) Fail("the result does not lead back to the start screen");
                Tick();
            }
            Wait(0.3);
            r.diamondsGained += DiamondsShown();
            CheckSave();
            return;
        }
        if (vl::Node* up = Active(upPath)) {
            // The dialog pops in; a tap lands once it stands.
            bool tapped = false;
            for (int tries = 0; tries < 8 && !tapped && Active(std::string(kDialogs) + "/ChooseUpStarDlg"); ++tries) {
                Wait(0.3);
                for (vl::Node* b : ActiveNamed(up, "UpBtn"))
                    if ((tapped = TryTap(b))) break;
                if (!tapped)
                    if (vl::Node* close = up->Find("CloseBtn"); close && close->activeInHierarchy())
                        tapped = TryTap(close);
            }
            if (!tapped && Active(std::string(kDialogs) + "/ChooseUpStarDlg"))
                Fail("no tap reaches the star-up choice");
            Wait(0.3);
            continue;
        }
        if (BarIn()) policy_->OnBar(*this, r);
    }
}

Bot::RunRecord Bot::PlayRun(int number) {
    run_ = number;
    runStart_ = clock_;
    lastChange_ = clock_;
    floor_ = 1;
    checkedFloor_ = -1;
    sweepsHere_ = 0;
    lastGold_ = -1;
    policy_->OnRunStart();
    inFight_ = false;
    RunRecord r;
    r.number = number;
    r.difficulty = config_.difficulty;
    record_ = &r;
    StartRun(r);
    PlayFloors(r);
    record_ = nullptr;
    r.gameSeconds = clock_ - runStart_;
    return r;
}
