// vorlune_throughput: how many complete runs per second the game plays on
// one core when the bot plays them through the real screens on the fast
// clock, next to the same runs' fights computed by the battle arithmetic
// alone. The ratio is what the scene, the screens, the tweens, the clock and
// the bot's looking and tapping cost on top of the rules.
//
//   vorlune_throughput [--runs N] [--repeats N] [--policy naive|careful]
//                      [--difficulty D] [--seed S] [--res DIR]
//                      [--only soak|steps|fights] [--fights-in DIR] [--soak-in DIR]
//
// --only runs one measure alone (to profile it); the others print nothing.
// --fights-in, --soak-in: where the fights' and the soak's save folders are
// made (/tmp); a folder in memory (/dev/shm) shows them without the disk's
// syncs. The whole bench plays both once more in memory by itself.
//
// A batch is `runs` runs on a fresh save record, seeded with `seed`, from
// the start screen through the result back to the start screen; every batch
// plays the same runs (the bench checks that). While a batch plays, every
// fight the run panel starts is recorded (the units' numbers, the draws of
// its chance rolls, how it ended); the arithmetic floor is those fights
// computed again by the units alone, which must end the same way.
//
// Prints key=value lines (read by bench/run.sh). Exits 1 when the two ways
// disagree about any fight, or two batches did not play the same runs.

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic_fight.h"
#include "bot/bot.h"
#include "config/cfg_mgr.h"
#include "fight_recorder.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "run/map_panel.h"
#include "game/game.h"
#include "game/game_scene.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

namespace {

// The arithmetic is repeated until it has taken at least this long, so that
// the clock's resolution does not matter.
constexpr double kMinArithmeticSeconds = 0.3;
constexpr float kFirstStep = 1.0f / 60;

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The kernel's share of this thread's CPU so far (the syncs and the swap of
// a record's write happen there).
double KernelSeconds() {
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    return static_cast<double>(ru.ru_stime.tv_sec) + static_cast<double>(ru.ru_stime.tv_usec) * 1e-6;
}

// A new empty folder under `under`; the bench cannot go on without one.
std::string FreshFolder(const std::string& under, const char* name) {
    std::string path = under + "/vorlune-" + name + "-XXXXXX";
    if (!mkdtemp(path.data())) {
        std::perror("vorlune_throughput: mkdtemp");
        std::exit(1);
    }
    return path;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The app's start-up as the headless game does it: the save folder's store,
// the resource root, the scene (which loads the save record and the tables)
// and a first step; the fights are shown to `observer`.
class BenchGame {
  public:
    BenchGame(const std::string& folder, const std::string& res, std::uint64_t seed,
              FightObserver* observer = nullptr)
        : store_(folder) {
        vl::Random::Seed(seed);
        GameLinks links = GameScene::StandardLinks();
        links.store = &store_;
        links.resourceRoot = res;
        links.fightObserver = observer;
        game_ = std::make_unique<Game>(std::move(links));
        game_->engine().Step(kFirstStep);
    }
    // The quit (the game saves); the game then takes every singleton with
    // it, so that the next start reads everything afresh.
    ~BenchGame() { game_->engine().SendApplicationQuit(); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    vl::Engine& engine() { return game_->engine(); }

  private:
    vl::SaveStore store_;
    std::unique_ptr<Game> game_;
};

struct Batch {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double stepSeconds = 0;  // wall seconds inside the engine's frame steps
    long floors = 0;         // the floor each run ended on, summed
    int cleared = 0;
    double gameSeconds = 0;
    std::string runs;  // what each run came to, to compare batches
    std::vector<FightRecord> fights;
    long strayDraws = 0;
    long saves = 0;          // records written
    double saveSeconds = 0;  // CPU of one write of the last record, times `saves`
    double writeKernelSeconds = 0;  // the kernel's part of one such write
};

Batch PlayBatch(const Bot::Config& cfg, int runs, const std::string& res,
                const std::string& under = "/tmp") {
    const std::string folder = FreshFolder(under, "throughput");
    Batch b;
    {
        FightRecorder recorder;
        auto game = std::make_unique<BenchGame>(folder, res, cfg.seed, &recorder);
        game->engine().SetStepTiming(true);
        auto bot = std::make_unique<Bot>(game->engine(), cfg);
        const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
        for (int i = 1; i <= runs; ++i) {
            Bot::RunRecord r = bot->PlayRun(i);
            b.floors += r.floor;
            b.cleared += r.cleared;
            b.gameSeconds += r.gameSeconds;
            b.runs += std::to_string(r.floor) + (r.cleared ? "c" : "f") + std::to_string(r.goldEarned) +
                      "/" + std::to_string(r.diamondsGained) + " ";
        }
        b.cpuSeconds = CpuSeconds() - cpu0;
        b.wallSeconds = WallSeconds() - wall0;
        b.stepSeconds = game->engine().stepSeconds();
        b.saves = bot->saves();
        // What the saves cost: the last record written again into a store of
        // its own, as often as it takes to time one write well.
        if (std::optional<std::string> text = vl::SaveStore::Current().Read("save")) {
            {
                const std::string spare = FreshFolder(under, "saves");
                vl::SaveStore store(spare);
                const auto record = nlohmann::ordered_json::parse(*text);
                const double c0 = CpuSeconds(), k0 = KernelSeconds();
                // Enough writes for the kernel's 4 ms ticks to split user and system time.
                constexpr int kWrites = 2000;
                for (int i = 0; i < kWrites; ++i) store.WriteRecord("save", record);
                b.saveSeconds = (CpuSeconds() - c0) / kWrites * static_cast<double>(b.saves);
                b.writeKernelSeconds = (KernelSeconds() - k0) / kWrites;
                std::error_code ec;
                std::filesystem::remove_all(spare, ec);
            }
        }
        bot.reset();
        game.reset();
        b.fights = recorder.fights();
        b.strayDraws = recorder.strayDraws();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return b;
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A player without the bot: starts a run at the easiest difficulty, always
// goes on to the next floor, closes the result and starts again. It finds
// its few nodes again only when the scene changes shape, so that what is
// measured is the game's scene and not a player's looking.
class TapPlayer {
  public:
    explicit TapPlayer(vl::Engine& e) : e_(e) {}

    // One look after a step: taps whatever the screen asks for. True while
    // a fight is on.
    bool Act() {
        Refresh();
        vl::Node* map = Active(map_);
        if (!map) {
            if (vl::Node* dlg = Active(dlg_)) {
                if (vl::Node* cell = FirstNamed(dlg, "DiffCell")) Tap(cell->Find("chooseBtn"));
            } else if (vl::Node* start = Active(start_)) Tap(start);
            return false;
        }
        if (Active(result_)) {
            Tap(Active(resultClose_));
            return false;
        }
        if (vl::Node* up = Active(up_)) {
            if (vl::Node* b = FirstNamed(up, "UpBtn")) Tap(b);
            return false;
        }
        if (panel_ && panel_->inBattle()) return true;
        vl::Node* bar = Active(bar_);
        vl::Node* next = bar ? Active(next_) : nullptr;
        if (next && std::fabs(bar->localPosition().x) < 1) Tap(next);
        return false;
    }

  private:
    // The panels and dialogs live as long as the game once built, so a path
    // is looked up again only while its node is still missing.
    void Refresh() {
        const std::uint64_t version = e_.nodes().structureVersion();
        if (version == version_) return;
        version_ = version;
        vl::Node* root = e_.root();
        auto resolve = [](vl::NodeId& id, vl::Node* under, std::string_view path) {
            if (id && vl::Node::FromId(id)) return;
            vl::Node* n = under ? under->Find(path) : nullptr;
            id = n ? n->id() : vl::NodeId{};
        };
        resolve(map_, root, "Canvas/UINormal/MapPanel");
        resolve(dlg_, root, "Canvas/DialogUI/DifficultyDlg");
        resolve(start_, root, "Canvas/UINormal/StartPanel/startGameBtn");
        resolve(result_, root, "Canvas/DialogUI/PassLvlDlg");
        resolve(resultClose_, vl::Node::FromId(result_), "CloseBtn");
        resolve(up_, root, "Canvas/DialogUI/ChooseUpStarDlg");
        resolve(bar_, vl::Node::FromId(map_), "BattleEndUI");
        resolve(next_, vl::Node::FromId(bar_), "NextBtn");
        vl::Node* map = vl::Node::FromId(map_);
        if (!map) panel_ = nullptr;
        else if (!panel_ || panel_->node() != map) panel_ = map->GetComponent<MapPanel>();
    }
    static vl::Node* Active(vl::NodeId id) {
        vl::Node* n = id ? vl::Node::FromId(id) : nullptr;
        return n && n->activeInHierarchy() ? n : nullptr;
    }
    static vl::Node* FirstNamed(vl::Node* under, const std::string& name) {
        vl::Node* found = nullptr;
        under->Visit([&](const vl::Node& n) {
            if (found || !n.activeSelf()) return false;
            if (n.name() == name) found = const_cast<vl::Node*>(&n);
            return true;
        });
        return found;
    }
    void Tap(vl::Node* n) {
        if (!n) return;
        // A player taps once and waits for the screen to answer; a tap that
        // landed nowhere (a screen still sliding in) is tried again later.
        const double now = e_.time().unscaledTime();
        if (n->id() == lastTapped_ && now - lastTap_ < kRetap) return;
        lastTapped_ = n->id();
        lastTap_ = now;
        e_.events().TapNode(n);
    }
    static constexpr double kRetap = 0.5;
    vl::Engine& e_;
    std::uint64_t version_ = ~std::uint64_t{0};
    vl::NodeId map_, dlg_, start_, result_, resultClose_, up_, bar_, next_;
    MapPanel* panel_ = nullptr;
    vl::NodeId lastTapped_;
    double lastTap_ = -1;
};

struct StepFigures {
    double usPerFightStep = 0;  // CPU per Engine::Step at 1/60 s while a fight is on
    double usPerOtherStep = 0;  // the same outside fights
    long fightSteps = 0;
};

// (a) What one frame of the game's own work costs mid-fight: fixed 1/60 s
// steps, the thread's CPU clock around each, no renderer.
StepFigures MeasureSteps(const std::string& res, std::uint64_t seed, long wantSteps) {
    const std::string folder = FreshFolder("/tmp", "steps");
    StepFigures f;
    {
        BenchGame game(folder, res, seed);
        TapPlayer player(game.engine());
        double fightCpu = 0, otherCpu = 0;
        long other = 0;
        bool fighting = player.Act();
        for (long guard = 0; f.fightSteps < wantSteps && guard < wantSteps * 20; ++guard) {
            const double t0 = ThreadCpuSeconds();
            game.engine().Step(1.0f / 60);
            const double dt = ThreadCpuSeconds() - t0;
            if (fighting) {
                fightCpu += dt;
                ++f.fightSteps;
            } else {
                otherCpu += dt;
                ++other;
            }
            fighting = player.Act();
        }
        f.usPerFightStep = f.fightSteps ? fightCpu / static_cast<double>(f.fightSteps) * 1e6 : 0;
        f.usPerOtherStep = other ? otherCpu / static_cast<double>(other) * 1e6 : 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return f;
}

struct FightFigures {
    double usPerFight = 0;     // scene CPU per fight, fast clock, the player's taps
    double usInFight = 0;      // the part of it while the fight is on (the blows)
    double stepsPerFight = 0;  // clock advances per fight
    double writesPerFight = 0; // records written to the save folder per fight
    long fights = 0;
};

// (b) A fight's whole cost to the scene on the fast clock: the clock jumps
// from one due tween or timed call to the next, and the player taps only
// 下一层 and the result's close; no bot looking at labels.
FightFigures MeasureFights(const std::string& res, std::uint64_t seed, long wantFights,
                           const std::string& under = "/tmp") {
    const std::string folder = FreshFolder(under, "fights");
    FightFigures f;
    {
        BenchGame game(folder, res, seed);
        TapPlayer player(game.engine());
        long writes = 0;
        vl::SaveStore::Current().SetOnChange([&writes] { ++writes; });
        long advances = 0;
        bool fighting = player.Act();
        const double t0 = ThreadCpuSeconds();
        // The clock is read only where a fight begins and ends, so that the
        // split costs the measure nothing to speak of.
        double fightStart = t0, inFights = 0;
        for (long guard = 0; f.fights < wantFights && guard < wantFights * 2000; ++guard) {
            game.engine().AdvanceToNextEvent(0.25);
            ++advances;
            const bool now = player.Act();
            if (now && !fighting) {
                ++f.fights;
                fightStart = ThreadCpuSeconds();
            } else if (!now && fighting) {
                inFights += ThreadCpuSeconds() - fightStart;
            }
            fighting = now;
        }
        const double cpu = ThreadCpuSeconds() - t0;
        if (fighting) inFights += ThreadCpuSeconds() - fightStart;
        vl::SaveStore::Current().SetOnChange(nullptr);
        if (f.fights) {
            f.usPerFight = cpu / static_cast<double>(f.fights) * 1e6;
            f.usInFight = inFights / static_cast<double>(f.fights) * 1e6;
            f.stepsPerFight = static_cast<double>(advances) / static_cast<double>(f.fights);
            f.writesPerFight = static_cast<double>(writes) / static_cast<double>(f.fights);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, repeats = 3;
    Bot::Config cfg;
    cfg.policy = Bot::Policy::Careful;
    cfg.difficulty = 1;
    cfg.seed = 7;
    std::string res = VORLUNE_SOURCE_RES_DIR;
    std::string only;
    std::string fightsIn = "/tmp", soakIn = "/tmp";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--runs") runs = std::atoi(value.c_str());
        else if (flag == "--repeats") repeats = std::atoi(value.c_str());
        else if (flag == "--difficulty") cfg.difficulty = std::atoi(value.c_str());
        else if (flag == "--seed") cfg.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--res") res = value;
        else if (flag == "--fights-in") fightsIn = value;
        else if (flag == "--soak-in") soakIn = value;
        else if (flag == "--only" && (value == "soak" || value == "steps" || value == "fights")) only = value;
        else if (flag != "--policy" || !Bot::ParsePolicy(value, cfg.policy)) {
            std::fprintf(stderr, "vorlune_throughput: bad flag %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    if (runs < 1 || repeats < 1) {
        std::fprintf(stderr, "vorlune_throughput: bad numbers\n");
        return 2;
    }
    vl::Log::SetEcho(false);
    if (only == "steps" || only == "fights") {
        for (int k = 0; k < repeats; ++k) {
            const std::uint64_t seed = cfg.seed + static_cast<std::uint64_t>(k);
            if (only == "steps") {
                std::printf("us_per_fight_step=%.2f\n", MeasureSteps(res, seed, 3000).usPerFightStep);
            } else {
                const FightFigures ff = MeasureFights(res, seed, 300, fightsIn);
                std::printf("us_per_fight=%.1f\nus_in_fight=%.1f\nwrites_per_fight=%.2f\n", ff.usPerFight,
                            ff.usInFight, ff.writesPerFight);
            }
        }
        return 0;
    }

    std::vector<Batch> batches;
    try {
        for (int k = 0; k < repeats; ++k) batches.push_back(PlayBatch(cfg, runs, res, soakIn));
    } catch (const BotFailure& e) {
        std::fprintf(stderr, "vorlune_throughput: %s\n", e.what());
        return 1;
    }
    int status = 0;
    for (const Batch& b : batches)
        if (b.runs != batches[0].runs || b.fights.size() != batches[0].fights.size()) {
            std::fprintf(stderr, "vorlune_throughput: two batches did not play the same runs\n");
            status = 1;
        }

    // The floor: the first batch's fights, those that ended, by arithmetic.
    const Batch& first = batches[0];
    std::vector<const FightRecord*> ended;
    for (const FightRecord& f : first.fights)
        if (f.ended) ended.push_back(&f);
    long disagree = 0, rounds = 0, blows = 0, draws = 0;
    double arithSeconds = 0;
    {
        // The sweep flag lives in the save record; a bare one is enough here.
        const std::string folder = FreshFolder("/tmp", "throughput");
        vl::SaveStore store(folder);
        vl::SaveStore::SetCurrent(&store);
        ArithmeticFight arithmetic;
        for (const FightRecord* f : ended) {
            const ArithmeticFight::Outcome o = arithmetic.Play(*f);
            if (!ArithmeticFight::Agrees(*f, o)) ++disagree;
            rounds += o.rounds;
            blows += o.blows;
            draws += static_cast<long>(f->draws.size());
        }
        long passes = 0;
        const double start = CpuSeconds();
        do {
            for (const FightRecord* f : ended) arithmetic.Play(*f);
            ++passes;
            arithSeconds = CpuSeconds() - start;
        } while (arithSeconds < kMinArithmeticSeconds);
        arithSeconds /= static_cast<double>(passes);
        SaveData::Dispose();
        vl::SaveStore::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    if (disagree) {
        std::fprintf(stderr, "vorlune_throughput: %ld of %zu fights end otherwise by arithmetic\n",
                     disagree, ended.size());
        status = 1;
    }

    std::vector<double> cpu, stepShare, saveShare;
    for (const Batch& b : batches) {
        cpu.push_back(b.cpuSeconds);
        stepShare.push_back(b.wallSeconds > 0 ? b.stepSeconds / b.wallSeconds : 0);
        saveShare.push_back(b.cpuSeconds > 0 ? b.saveSeconds / b.cpuSeconds : 0);
    }
    const double clockSeconds = Median(cpu);
    const double n = runs;
    std::printf("policy=%s\ndifficulty=%d\nseed=%llu\nruns_per_batch=%d\nbatches=%d\n",
                Bot::PolicyName(cfg.policy), cfg.difficulty,
                static_cast<unsigned long long>(cfg.seed), runs, repeats);
    std::printf("clock_runs_per_s=%.2f\nclock_floors_per_s=%.1f\nclock_fights_per_s=%.1f\n",
                n / clockSeconds, static_cast<double>(first.floors) / clockSeconds,
                static_cast<double>(first.fights.size()) / clockSeconds);
    std::printf("arith_runs_per_s=%.1f\narith_fights_per_s=%.1f\n", n / arithSeconds,
                static_cast<double>(ended.size()) / arithSeconds);
    std::printf("engine_cost=%.2f\nstep_share=%.3f\nsteps_cost=%.2f\n", clockSeconds / arithSeconds,
                Median(stepShare), clockSeconds * Median(stepShare) / arithSeconds);
    std::printf("cleared=%d\nfloors_mean=%.2f\ngame_seconds_per_run=%.1f\n", first.cleared,
                static_cast<double>(first.floors) / n, first.gameSeconds / n);
    std::printf("fights=%zu\nfights_ended=%zu\nrounds=%ld\nblows=%ld\ndraws=%ld\nstray_draws=%ld\n",
                first.fights.size(), ended.size(), rounds, blows, draws, first.strayDraws);
    std::printf("disagreements=%ld\n", disagree);
    std::printf("saves_per_run=%.1f\nsave_share=%.3f\n", static_cast<double>(first.saves) / n, Median(saveShare));
    std::printf("us_per_write_kernel=%.1f\n", first.writeKernelSeconds * 1e6);
    if (only == "soak") return status;

    // The same runs with the save folder in memory: what the game's own work
    // and the record's serialising come to when a synced write costs little.
    const bool memory = std::filesystem::is_directory("/dev/shm");
    if (memory) {
        std::vector<double> inMemory;
        try {
            for (int k = 0; k < repeats; ++k) inMemory.push_back(PlayBatch(cfg, runs, res, "/dev/shm").cpuSeconds);
        } catch (const BotFailure& e) {
            std::fprintf(stderr, "vorlune_throughput: %s\n", e.what());
            return 1;
        }
        std::printf("clock_runs_per_s_in_memory=%.2f\n", n / Median(inMemory));
    }

    // The engine's own figures, apart from the bot: the medians of a few
    // measurements each.
    // The fights once more with the save folder in memory, where a synced
    // write costs little: the scene's share without the disk's.
    std::vector<double> step, other, fight, inFight, advances, writes, fightInMemory;
    for (int k = 0; k < repeats; ++k) {
        const StepFigures sf = MeasureSteps(res, cfg.seed + static_cast<std::uint64_t>(k), 3000);
        step.push_back(sf.usPerFightStep);
        other.push_back(sf.usPerOtherStep);
        const FightFigures ff = MeasureFights(res, cfg.seed + static_cast<std::uint64_t>(k), 300);
        fight.push_back(ff.usPerFight);
        inFight.push_back(ff.usInFight);
        advances.push_back(ff.stepsPerFight);
        writes.push_back(ff.writesPerFight);
        if (memory)
            fightInMemory.push_back(
                MeasureFights(res, cfg.seed + static_cast<std::uint64_t>(k), 300, "/dev/shm").usPerFight);
    }
    std::printf("us_per_fight_step=%.2f\nus_per_other_step=%.2f\nus_per_fight=%.1f\nadvances_per_fight=%.1f\n",
                Median(step), Median(other), Median(fight), Median(advances));
    // One record write's CPU, as the soak timed it: what the writes of (b) cost.
    std::printf("writes_per_fight=%.2f\nus_per_write=%.1f\n", Median(writes),
                first.saves ? first.saveSeconds / static_cast<double>(first.saves) * 1e6 : 0.0);
    std::printf("us_in_fight=%.1f\n", Median(inFight));
    if (memory) std::printf("us_per_fight_in_memory=%.1f\n", Median(fightInMemory));
    return status;
}
