// vorlune_throughput: how many complete runs per second the game plays on
// one core when the bot plays them through the real screens on the fast
// clock, next to the same runs' fights computed by the battle arithmetic
// alone. The ratio is what the scene, the screens, the tweens, the clock and
// the bot's looking and tapping cost on top of the rules.
//
//   vorlune_throughput [--runs N] [--repeats N] [--policy naive|careful]
//                      [--difficulty D] [--seed S] [--res DIR]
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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arithmetic_fight.h"
#include "bot/bot.h"
#include "config/cfg_mgr.h"
#include "fight_recorder.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "run/map_panel.h"
#include "shell/game_scene.h"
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
// and a first step.
class Game {
  public:
    Game(const std::string& folder, const std::string& res, std::uint64_t seed)
        : store_(folder) {
        vl::Random::Seed(seed);
        vl::SaveStore::SetCurrent(&store_);
        vl::Resources::SetRoot(res);
        engine_ = std::make_unique<vl::Engine>();
        MapPanel::ConnectScreens();
        GameScene::Build(*engine_);
        engine_->Step(kFirstStep);
    }
    // The quit (the game saves), then every singleton the game keeps apart
    // from the engine, so that the next start reads everything afresh.
    ~Game() {
        engine_->SendApplicationQuit();
        engine_.reset();
        UIMgr::Dispose();
        vl::Prefab::ClearCache();
        SaveData::Dispose();
        CfgMgr::Dispose();
        vl::SaveStore::SetCurrent(nullptr);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    vl::Engine& engine() { return *engine_; }

  private:
    vl::SaveStore store_;
    std::unique_ptr<vl::Engine> engine_;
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
};

Batch PlayBatch(const Bot::Config& cfg, int runs, const std::string& res) {
    char folder[] = "/tmp/vorlune-throughput-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("vorlune_throughput: mkdtemp");
        std::exit(1);
    }
    Batch b;
    {
        FightRecorder recorder;
        auto game = std::make_unique<Game>(folder, res, cfg.seed);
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
        bot.reset();
        game.reset();
        b.fights = recorder.fights();
        b.strayDraws = recorder.strayDraws();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, repeats = 3;
    Bot::Config cfg;
    cfg.policy = Bot::Policy::Careful;
    cfg.difficulty = 1;
    cfg.seed = 7;
    std::string res = VORLUNE_SOURCE_RES_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--runs") runs = std::atoi(value.c_str());
        else if (flag == "--repeats") repeats = std::atoi(value.c_str());
        else if (flag == "--difficulty") cfg.difficulty = std::atoi(value.c_str());
        else if (flag == "--seed") cfg.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--res") res = value;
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

    std::vector<Batch> batches;
    try {
        for (int k = 0; k < repeats; ++k) batches.push_back(PlayBatch(cfg, runs, res));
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
        char folder[] = "/tmp/vorlune-throughput-XXXXXX";
        if (!mkdtemp(folder)) return 1;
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

    std::vector<double> cpu, stepShare;
    for (const Batch& b : batches) {
        cpu.push_back(b.cpuSeconds);
        stepShare.push_back(b.wallSeconds > 0 ? b.stepSeconds / b.wallSeconds : 0);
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
    return status;
}
