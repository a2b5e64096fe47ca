#pragma once
// A player that plays the game through its screens only: it reads what the
// scene shows (which panels are up, labels such as the gold, the HP "a/b",
// whether the choice bar is in) and acts by tapping nodes as a finger would.
// It never calls the game's logic, so whatever it finds broken a player can
// reach too.
//
// The Bot is the eyes and the finger: it walks a run through its screens
// and checks what they show. The choices are a BotPolicy's, one per file:
//   naive    (NaivePolicy)    starts a run and always goes on to the next floor;
//   careful  (CarefulPolicy)  devours, sweeps, wishes and shops between runs;
//   frugal   (FrugalPolicy)   plays a run as the careful one but buys nothing.
//
// It fails loudly (BotFailure, with the run number and the seed) on a rule
// the screens show broken: gold or diamonds below zero, a save record that
// does not read back after a save (read at the first save of each floor
// and at the run's end), two blow chains at once (the figures lunge
// closer together than one blow lasts), or nothing on screen changing for a
// long stretch of game time.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>


#include "platform/node.h"

namespace vl {
class Engine;
}  // namespace vl

class BotPolicy;

class BotFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Bot {
  public:
    enum class Policy { Naive, Careful, Frugal };
    static const char* PolicyName(Policy p);
    // "naive" / "careful" / "frugal"; false for anything else.
    static bool ParsePolicy(const std::string& s, Policy& out);

    struct Config {
        Policy policy = Policy::Naive;
        int difficulty = 1;
        std::uint64_t seed = 0;
        // Game seconds without a blow or a change on screen before the run fails.
        double watchdogSeconds = 90;
        // Game seconds one run may last at most.
        double runLimitSeconds = 4 * 3600;
    };

    struct RunRecord {
        int number = 0;
        int difficulty = 0;  // the difficulty played (a locked one falls back)
        bool cleared = false;
        int floor = 0;              // the floor the run ended on
        int goldEarned = 0;         // gold gained over the run (drops, rewards)
        int goldLeft = 0;           // on the label when the run ended
        int diamondsGained = 0;     // the start screen's counter, after minus before
        int diamondsSpent = 0;      // on talents before the run
        int devoured = 0;
        int sweeps = 0;
        int wishes = 0;             // wishes taken (a traded one is not counted)
        double gameSeconds = 0;
        std::string hero;           // the hero's name as the run screen shows it
        std::vector<std::string> kinds;  // names of the monsters devoured, in order
        std::vector<std::string> bought;  // heroes and talent levels bought before the run
        // Pacing: the first fight of every floor reached (a sweep's fight is
        // one blow by rule and left out), in hero blows (one a round) and in
        // game seconds at speed 1.
        struct Fight {
            int floor = 0;
            int rounds = 0;
            double seconds = 0;
        };
        std::vector<Fight> fights;
        int goldOnDevour = 0;      // gold the devours took
        int goldOnSweeps = 0;      // gold the sweeps took
        int slotsFullFloor = 0;    // the floor on which the fifth kind was devoured, 0 if never
        double hpShareEnd = -1;    // HP share left when the floor-20 fight was won, -1 if not won
    };

    Bot(vl::Engine& engine, Config config);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Plays one run: from the start screen (or a run in progress) to the
    // result and back to the start screen. Throws BotFailure.
    RunRecord PlayRun(int number);

    const Config& config() const { return config_; }
    // Records the game has written since the bot began.
    long saves() const { return saves_; }

    // --- what a policy looks with and acts through ---
    static constexpr const char* kStart = "Canvas/UINormal/StartPanel";
    static constexpr const char* kMap = "Canvas/UINormal/MapPanel";
    static constexpr const char* kTalents = "Canvas/UINormal/TalentPanel";
    static constexpr const char* kDialogs = "Canvas/DialogUI";
    // The longest the bot lets the clock run between two looks at the screen.
    static constexpr double kLook = 0.25;
    static constexpr int kLastFloor = 20;

    // A label without its markup ("<color=#D5D5D5>碎骨兵</color>" -> "碎骨兵").
    static std::string Plain(const std::string& s);
    // The number at the end of a label ("金币 75" -> 75); `fallback` when none.
    static int TrailingInt(const std::string& s, int fallback);

    vl::Node* Active(const std::string& path) const;
    std::string Label(const std::string& path) const;
    static std::string LabelOf(const vl::Node* n);
    std::vector<vl::Node*> ActiveNamed(vl::Node* under, const std::string& name) const;
    int GoldShown() const;      // -1 when no gold label is up
    int DiamondsShown() const;  // the start screen's counter, -1 when not up
    bool BarIn() const;
    // The floor view of the floor the run stands on, null when none shows it.
    vl::Node* CurrentFloor() const;
    int floor() const { return floor_; }
    // Sweeps of the floor the run stands on.
    int sweepsHere() const { return sweepsHere_; }

    // Fails when nothing is there or the tap reaches nothing.
    void Tap(vl::Node* n, const char* what);
    void TapPath(const std::string& path);
    // True when the tap reached something (a cell scrolled out of view takes none).
    bool TryTap(vl::Node* n);
    void Wait(double seconds);
    void Tick();
    // The choice bar's buttons: on to the next floor, or the floor swept
    // (its next fight is one blow by rule, left out of the pacing).
    void NextFloor();
    void Sweep();
    [[noreturn]] void Fail(const std::string& why) const;
    // The bot's own choices, apart from the game's generator.
    std::mt19937_64& rng() { return rng_; }

  private:
    // What a player would notice changing: the open screens, the HP labels,
    // the gold, the diamonds, the choice bar's place.
    struct Look {
        std::vector<vl::NodeId> screens;
        std::string heroHp, monsterHp;
        int gold = -1, diamonds = -1;
        long barX = 0;
        bool operator==(const Look&) const = default;
        std::string Describe() const;
    };
    void TakeLook(Look& out) const;
    // The node at a path, found again only when a tree changed shape since.
    vl::Node* Resolve(const std::string& path) const;

    // --- phases ---
    void StartRun(RunRecord& r);
    void PlayFloors(RunRecord& r);
    void CheckSave() const;
    void CheckShown() const;
    void WatchBlows();

    vl::Engine* engine_;
    Config config_;
    std::unique_ptr<BotPolicy> policy_;
    std::mt19937_64 rng_;
    int run_ = 0;
    double clock_ = 0;        // game seconds the bot has waited
    double lastChange_ = 0;   // when the screen last changed
    double runStart_ = 0;
    Look lastLook_, look_;
    struct Found {
        vl::NodeId id;
        std::uint64_t version = ~std::uint64_t{0};
    };
    mutable std::unordered_map<std::string, Found> found_;
    // The gold label read at this look (-2: not read yet) and the floor view
    // found at it; every step of the clock and every tap makes a new look.
    void NewLook();
    vl::Node* FindCurrentFloor() const;
    mutable int goldSeen_ = -2;
    mutable bool floorLooked_ = false;
    mutable int floorLookedFor_ = 0;
    mutable vl::NodeId floorLookId_{};
    // The paths asked for lately, by the address of the string asked with.
    struct Hot {
        const std::string* key = nullptr;
        std::string path;
        Found* found = nullptr;
    };
    mutable std::array<Hot, 64> hot_{};
    // Per floor of the run in progress.
    int floor_ = 1;
    int sweepsHere_ = 0;
    int lastGold_ = -1;
    // The blow chain: when the last lunge was seen, and whether each figure
    // was lunging at the last look.
    double lastLunge_ = -1e9;
    bool heroLunging_ = false, monsterLunging_ = false;
    // The fight in progress, as far as the bot has seen it.
    bool inFight_ = false;
    bool sweepFight_ = false;
    int fightRounds_ = 0;
    double fightStart_ = 0;
    RunRecord* record_ = nullptr;  // the run being played, for the pacing measures
    void EndFight();
    // The floor view found at the last look (a cache of CurrentFloor).
    mutable vl::NodeId floorSeen_{};
    // Set by the save store when the record on disk changed.
    bool saved_ = false;
    long saves_ = 0;
    int checkedFloor_ = -1;  // the floor whose record was last read back
};
