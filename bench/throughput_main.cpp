// vorlune_throughput: how many complete 20-floor runs of fights per second
// the engine plays on one core, next to the same fights computed by the
// battle arithmetic alone. The ratio is what the scene, the components,
// the tweens and the clock cost on top of the rules.
//
//   vorlune_throughput [--runs N] [--floors N] [--repeats N] [--res DIR]
//
// Prints key=value lines (read by bench/run.sh). Exits 1 when the two ways
// of playing disagree about any fight.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "arithmetic_fight.h"
#include "battle/battle_unit.h"
#include "clock_fight.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "shell/game_scene.h"
#include "shell/save_data.h"

namespace {

constexpr int kHeroes = 6;
// Each timed batch is repeated until it has taken at least this long, so
// that the clock's resolution does not matter.
constexpr double kMinBatchSeconds = 0.3;

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Plays `runs` runs (seed and hero picked from the run's number) with
// `play`, again and again until kMinBatchSeconds of CPU time have passed;
// returns runs per CPU second.
template <class Play>
double Rate(int runs, Play&& play, FightTally& firstTally) {
    long played = 0;
    const double start = CpuSeconds();
    double spent = 0;
    bool first = true;
    do {
        FightTally tally;
        for (int r = 0; r < runs; ++r) {
            vl::Random::Seed(1000 + static_cast<std::uint64_t>(r));
            play(1 + r % kHeroes, tally);
        }
        if (first) firstTally = tally;
        first = false;
        played += runs;
        spent = CpuSeconds() - start;
    } while (spent < kMinBatchSeconds);
    return static_cast<double>(played) / spent;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 50, floors = 20, repeats = 5;
    std::string res = VORLUNE_SOURCE_RES_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--runs") runs = std::atoi(argv[i + 1]);
        else if (flag == "--floors") floors = std::atoi(argv[i + 1]);
        else if (flag == "--repeats") repeats = std::atoi(argv[i + 1]);
        else if (flag == "--res") res = argv[i + 1];
        else {
            std::fprintf(stderr, "vorlune_throughput: unknown flag %s\n", argv[i]);
            return 2;
        }
    }
    if (runs < 1 || floors < 1 || floors > 20 || repeats < 1) {
        std::fprintf(stderr, "vorlune_throughput: bad numbers\n");
        return 2;
    }

    // The game's own start-up: a save folder of its own, the resource root,
    // the scene (which loads the save record and the tables), a first step.
    char folder[] = "/tmp/vorlune-throughput-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("vorlune_throughput: mkdtemp");
        return 1;
    }
    vl::Log::SetEcho(false);
    vl::SaveStore store(folder);
    vl::SaveStore::SetCurrent(&store);
    vl::Resources::SetRoot(res);
    int status = 0;
    {
        vl::Engine engine;
        vl::Node* canvas = GameScene::Build(engine);
        engine.Step(1.0f / 60);
        SaveData::Ins().currDiffNum = 1;
        SaveData::Ins().cleanMode = 0;

        ClockFight clock(engine, canvas->Find("UINormal"));
        ArithmeticFight arithmetic;
        IBattleCtrl* current = nullptr;
        BattleUnit::SetCtrlProvider([&current] { return current; });

        auto playClock = [&](int hero, FightTally& t) {
            current = &clock;
            clock.PlayRun(hero, floors, t);
        };
        auto playArithmetic = [&](int hero, FightTally& t) {
            current = &arithmetic;
            arithmetic.PlayRun(hero, floors, t);
        };

        std::vector<double> clockRates, arithRates;
        FightTally clockTally, arithTally;
        for (int k = 0; k < repeats; ++k) {
            clockRates.push_back(Rate(runs, playClock, clockTally));
            arithRates.push_back(Rate(runs, playArithmetic, arithTally));
        }
        const double c = Median(clockRates), a = Median(arithRates);
        std::printf("floors=%d\nruns_per_batch=%d\nrepeats=%d\n", floors, runs, repeats);
        std::printf("clock_runs_per_s=%.1f\narith_runs_per_s=%.1f\nengine_cost=%.2f\n", c, a, a / c);
        std::printf("clock_tally=%s\narith_tally=%s\n", clockTally.Describe().c_str(),
                    arithTally.Describe().c_str());
        std::printf("game_seconds_per_run=%.1f\nsteps_per_run=%ld\n", clock.lastRunSeconds(),
                    clock.lastRunSteps());
        if (!(clockTally == arithTally)) {
            std::fprintf(stderr, "vorlune_throughput: the two ways of playing disagree\n");
            status = 1;
        }
        BattleUnit::SetCtrlProvider(nullptr);
    }
    vl::SaveStore::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return status;
}
