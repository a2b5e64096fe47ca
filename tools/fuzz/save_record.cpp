// The save record. The first byte says where the rest of the input goes:
// 0 the record, 1 the backup (no record), 2 both, 3 the record with a
// damaged backup beside it. Then the game starts on it, as the player starts
// it (tables, then the record, then the start screen), and is played a
// little: the start screen, the talents with every button tapped, the hero
// choice likewise, and, when the record holds a run, 继续游戏 into it, a few
// seconds of the fight and the run's hero panel.
//
// Whatever the input, the game must start: the start screen is up, and no
// error is logged but the loader's own lines about the record it was given.
// The record the loader leaves on disk must be the one in memory, must load
// again without a single repair (a repaired record passes), and must survive
// its JSON form; after the screens were played the stored record must still
// pass unrepaired.
//
// Every input gets a game of its own (a Game, which takes everything it set
// up with it), on an emptied save folder, a fixed calendar day, a fixed
// random seed and an ad network that never fills, so that nothing of one
// input reaches the next and a finding replays exactly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "fuzz_support.h"
#include "game/game.h"
#include "game/game_scene.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/reward_video_sdk.h"
#include "platform/save_store.h"
#include "platform/toggle.h"
#include "shell/save_data.h"
#include "ui/cell_sc.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr const char* kStart = "Canvas/UINormal/StartPanel";
// Enough for every cell and button of the talents and the heroes.
constexpr int kTapsPerPanel = 24;

vl::SaveStore& Store() {
    static vl::SaveStore store((fs::path(fuzz::Scratch()) / "save").string());
    return store;
}

// An ad network that never fills: nothing arrives from another thread, so
// an input plays the same every time.
class NoAdSdk : public vl::RewardVideoSdk {
  public:
    void Setup(const std::string&, const std::string&, const vl::RewardVideoUserConfig&) override {}
    void LoadRewardVideo(const vl::RewardVideoSlot&, std::shared_ptr<vl::RewardVideoLoadListener>) override {}
    bool IsRewardVideoReady() const override { return false; }
    void ShowRewardVideo(std::shared_ptr<vl::RewardVideoInteractListener>) override {}
    vl::RewardVideoAd ShowingAd() const override { return {}; }
};

// The game as the app starts it, on the save folder as it is now; it goes
// with everything it set up when this goes.
class BootedGame {
  public:
    BootedGame() : game_(Links()) { game_.engine().Step(kFrame); }

    vl::Engine& engine() { return game_.engine(); }

  private:
    static GameLinks Links() {
        GameLinks links = GameScene::StandardLinks();
        links.store = &Store();
        links.clock = [] { return std::time_t{1775131200}; };
        links.resourceRoot = VORLUNE_SOURCE_RES_DIR;
        links.logEcho = false;
        links.adSdk = [](vl::Engine&, const AdSettings&) { return std::make_unique<NoAdSdk>(); };
        return links;
    }

    Game game_;
};

// Error lines the game writes on purpose, and the loader's lines about the
// record it was given (which the input may well deserve).
bool Expected(const std::string& line, bool loading) {
    if (line.rfind("AdMgr: the ad SDK is initialised for ", 0) == 0) return true;
    return loading && line.rfind("save: ", 0) == 0;
}

void CheckLog(const char* when, bool loading) {
    for (const vl::Log::Entry& e : vl::Log::Recent())
        if (e.error && !Expected(e.text, loading)) fuzz::Broken(std::string(when) + ": error line: " + e.text);
    vl::Log::Clear();
}

// The stored record read with the tables loaded; a repair it needs is a
// finding (what the loader left must pass as it is).
SaveData StoredPasses(const char* when) {
    std::optional<std::string> stored = Store().Read("save");
    fuzz::Check(stored.has_value(), std::string(when) + ": no record on disk");
    std::vector<std::string> fixes;
    try {
        SaveData d = SaveData::FromJson(nlohmann::json::parse(*stored), fixes);
        if (!fixes.empty()) fuzz::Broken(std::string(when) + ": the stored record needs repair: " + fixes[0]);
        return d;
    } catch (const std::exception& e) {
        fuzz::Broken(std::string(when) + ": the stored record does not load: " + e.what());
    }
}

// Thirty frames a second, as a busy phone draws: the screens' slides and
// the fight take the same game time in half the steps.
void Wait(vl::Engine& engine, float seconds) { engine.RunFor(seconds, 1.0f / 30); }

bool Shown(const vl::Node* n) { return n && n->activeInHierarchy(); }

// The first node of this name on or under `n`, in tree order.
vl::Node* Named(vl::Node* n, const std::string& name) {
    if (n->name() == name) return n;
    for (int i = 0; i < n->childCount(); ++i)
        if (vl::Node* f = Named(n->child(i), name)) return f;
    return nullptr;
}

// What a player can tap on or under `n`: buttons, toggles and list cells,
// the panel's own close button left out.
bool Tappable(const vl::Node* n) {
    return n->GetComponent<vl::Button>() || n->GetComponent<vl::Toggle>() || n->GetComponent<CellSc>();
}
// Cells of a list share a name, so a place is the child numbers down from
// the panel ("3/0/1").
void Tappables(const vl::Node* n, const std::string& place, std::vector<std::string>& out) {
    if (!n->activeInHierarchy()) return;
    if (n->name() != "CloseBtn" && Tappable(n)) out.push_back(place);
    for (int i = 0; i < n->childCount(); ++i)
        Tappables(n->child(i), place + std::to_string(i) + "/", out);
}
vl::Node* At(vl::Node* n, const std::string& place) {
    for (std::size_t at = 0; n && at < place.size();) {
        std::size_t slash = place.find('/', at);
        n = n->child(std::stoi(place.substr(at, slash - at)));
        at = slash + 1;
    }
    return n;
}

// Taps what the panel at `path` offers, each thing once, looking again after
// every tap (a tapped cell shows its buttons), then its close button. A
// dialog a tap opens takes the next taps, as it would a player's.
void PlayPanel(vl::Engine& engine, const std::string& path) {
    Wait(engine, 0.45f);  // slid in
    vl::Node* panel = engine.root()->Find(path);
    if (!Shown(panel)) fuzz::Broken(path + " did not open");
    std::set<std::string> tapped;
    for (int taps = 0; taps < kTapsPerPanel; ++taps) {
        std::vector<std::string> offered;
        Tappables(panel, "", offered);
        auto next = std::find_if(offered.begin(), offered.end(),
                                 [&](const std::string& p) { return !tapped.count(p); });
        if (next == offered.end()) break;
        tapped.insert(*next);
        vl::Node* n = At(panel, *next);
        engine.events().TapNode(n);
        Wait(engine, 1.0f / 15);
    }
    Wait(engine, 0.2f);
    if (vl::Node* close = Named(panel, "CloseBtn"); Shown(close)) engine.events().TapNode(close);
    Wait(engine, 0.25f);  // slid out
}

void PlayScreens(vl::Engine& engine) {
    vl::Node* start = engine.root()->Find(kStart);
    fuzz::Check(Shown(start), "the start screen is not up");
    Wait(engine, 0.2f);
    const bool inRun = SaveData::Ins().currDiffNum != 0;
    std::string why;
    fuzz::Check(engine.events().TapPath(std::string(kStart) + "/giftBtn", &why), "talents: " + why);
    PlayPanel(engine, "Canvas/UINormal/TalentPanel");
    fuzz::Check(engine.events().TapPath(std::string(kStart) + "/chooseHeroBtn", &why), "heroes: " + why);
    if (!inRun) PlayPanel(engine, "Canvas/UINormal/ChooseHeroPanel");
    Wait(engine, 0.2f);
    if (inRun && SaveData::Ins().currDiffNum != 0) {
        fuzz::Check(engine.events().TapPath(std::string(kStart) + "/startGameBtn", &why), "继续游戏: " + why);
        Wait(engine, 0.5f);
        fuzz::Check(Shown(engine.root()->Find("Canvas/UINormal/MapPanel")), "继续游戏 did not open the run");
        Wait(engine, 2.5f);
        vl::Node* hero = engine.root()->Find("Canvas/UINormal/MapPanel/HeroPre");
        if (Shown(hero) && engine.events().TapNode(hero)) PlayPanel(engine, "Canvas/UINormal/HeroPanel");
        Wait(engine, 0.5f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    vl::SaveStore& store = Store();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(store.folder(), ec)) fs::remove_all(e.path(), ec);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] & 3) {
        case 0:
            fuzz::WriteFile(store.PathOf("save"), text);
            break;
        case 1:
            fuzz::WriteFile(store.BackupPathOf("save"), text);
            break;
        case 2:
            fuzz::WriteFile(store.PathOf("save"), text);
            fuzz::WriteFile(store.BackupPathOf("save"), text);
            break;
        case 3:
            fuzz::WriteFile(store.PathOf("save"), text);
            fuzz::WriteFile(store.BackupPathOf("save"), "{\"gold\": ");
            break;
    }
    fuzz::QuietLog();
    vl::Random::Seed(1);

    BootedGame game;
    CheckLog("start-up", true);
    {
        // Before anything is played: the loaded record, as the loader left it.
        SaveData loaded = SaveData::Ins();
        SaveData stored = StoredPasses("after loading");
        // The daily count is reset in memory for a new day, not saved.
        stored.adTimes = loaded.adTimes;
        const std::string mine = loaded.ToJson().dump();
        fuzz::Check(stored.ToJson().dump() == mine, "the record on disk differs from the one loaded");
        SaveData round = SaveData::FromJson(nlohmann::json::parse(mine));
        fuzz::Check(round.ToJson().dump() == mine, "the loaded record does not survive its JSON form");
    }
    PlayScreens(game.engine());
    CheckLog("playing", false);
    StoredPasses("after playing");
    return 0;
}
