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

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>


#include "platform/node.h"

namespace vl {
class Engine;
class Image;
class Text;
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

    // The node at a path while it is active in the hierarchy, else null.
    vl::Node* Active(std::string_view path) const;
    // The label at a path (empty when the node is not up).
    std::string Label(std::string_view path) const;
    // The text of the first label on the node or an active descendant
    // (empty for null or an inactive node).
    static std::string LabelOf(const vl::Node* n);
    // The active nodes named `name` at or under `under`, in tree order.
    std::vector<vl::Node*> ActiveNamed(vl::Node* under, std::string_view name) const;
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
    // A node at a fixed path from the scene root. Each step of the path is
    // found again, under the step before it, only once the scene has changed
    // shape since; the label and the image on the node itself are kept with
    // it (a component attached changes the shape too). Whether it is active
    // is worked out once a look, from the step before it.
    struct Spot {
        Spot* up = nullptr;  // the path without its last step; null under the root
        std::string name;    // the last step
        vl::NodeId id;
        std::uint64_t version = ~std::uint64_t{0};
        const vl::Text* text = nullptr;
        const vl::Image* image = nullptr;
        std::uint64_t lookAt = 0;
        vl::Node* active = nullptr;
    };
    // A node below a floor view ("InMonsterPre/Avator"), kept the same way
    // for the view it was found under.
    struct Below {
        explicit Below(const char* p) : path(p) {}
        const char* path;
        vl::NodeId under, id;
        std::uint64_t version = ~std::uint64_t{0};
        const vl::Text* text = nullptr;
    };
    struct SpotHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Spot& SpotAt(std::string_view path) const;
    // The node while it is active in the hierarchy, else null.
    vl::Node* Active(Spot& s) const { return s.lookAt == lookSerial_ ? s.active : LookAt(s); }
    vl::Node* LookAt(Spot& s) const;
    // Settles the spot for this look, given its parent's active node.
    void Settle(Spot& s, vl::Node* up, std::uint64_t version) const;
    const std::string& LabelAt(Spot& s) const;
    vl::Node* Find(Below& b, vl::Node* under) const;
    const std::string& LabelAt(Below& b, vl::Node* under) const;
    // A number read off a label: parsed again only when its text changed.
    struct Reading {
        std::string text;
        int value = -1;
        bool read = false;
    };
    static int ValueOf(const std::string& text, Reading& r);

    // What the bot sees at one look: read once, after the clock ran or a tap
    // went in, and shared by every check made on it.
    struct Sight {
        bool fresh = false;
        vl::Node* map = nullptr;
        vl::Node* goldLabel = nullptr;
        int gold = -1;                                        // -1: not up, or not a number
        vl::Node* startCounter = nullptr, *talentCounter = nullptr;
        int diamonds = -1, talentDiamonds = -1;               // the same, per counter
        const std::string* heroHp = nullptr;
        vl::Node* heroAvatar = nullptr;
        vl::Node* bar = nullptr;
        bool barIn = false;
        // Read on the first ask in a look: the floor view and what shows on it.
        bool floorRead = false;
        int floorFor = 0;
        vl::Node* floor = nullptr;
    };
    const Sight& See() const;
    vl::Node* SeeFloor() const;
    vl::Node* FindCurrentFloor() const;
    bool ShowsFloor(vl::Node* f) const;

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

    // --- phases ---
    void StartRun(RunRecord& r);
    void PlayFloors(RunRecord& r);
    void CheckSave() const;
    void CheckShown() const;
    void WatchBlows();
    // Every step of the clock and every tap makes a new look.
    void NewLook() {
        sight_.fresh = false;
        ++lookSerial_;
    }
    mutable std::uint64_t lookSerial_ = 1;

    vl::Engine* engine_;
    Config config_;
    std::unique_ptr<BotPolicy> policy_;
    std::mt19937_64 rng_;
    int run_ = 0;
    double clock_ = 0;        // game seconds the bot has waited
    double lastChange_ = 0;   // when the screen last changed
    double runStart_ = 0;
    Look lastLook_, look_;
    mutable std::unordered_map<std::string, std::unique_ptr<Spot>, SpotHash, std::equal_to<>> spots_;
    // The places every look reads, and with the steps above them, parents
    // first: a look settles them all in one pass.
    Spot &normal_, &dialogs_, &map_, &goldTxt_, &startCounter_, &talentCounter_, &heroHp_, &heroAvatar_,
        &bar_, &nextBtn_, &allFloor_, &startBtn_, &result_, &upStar_, &heroName_;
    std::vector<Spot*> seen_;
    mutable Below floorNum_{"FloorNum"}, monsterHp_{"InMonsterPre/HpBar/Txt"},
        monsterAvatar_{"InMonsterPre/Avator"};
    mutable Reading goldRead_, startRead_, talentRead_;
    mutable Sight sight_;
    // The floor view found at the last look, and the label it showed that
    // was last found to name the floor the run stands on.
    mutable vl::NodeId floorSeen_{};
    mutable std::string floorShown_;
    mutable int floorShownFor_ = 0;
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
    // Set by the save store when the record on disk changed.
    bool saved_ = false;
    long saves_ = 0;
    int checkedFloor_ = -1;  // the floor whose record was last read back
};
