#include "bot_main.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

#include "app_session.h"
#include "bot/bot.h"
#include "config/cfg_mgr.h"
#include "platform/log.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

namespace {

double Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

int RunBot(const Options& given) {
    Options o = given;
    if (!o.seed) {
        std::random_device rd;
        o.seed = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }
    o.fastClock = true;
    vl::Log::SetEcho(false);

    Bot::Config cfg;
    Bot::ParsePolicy(o.bot, cfg.policy);
    cfg.difficulty = o.difficulty;
    cfg.seed = *o.seed;

    auto session = std::make_unique<AppSession>(o);
    session->engine().Step(o.step);
    Bot bot(session->engine(), cfg);

    std::vector<int> floors, gold, diamonds;
    int cleared = 0;
    int status = 0;
    for (int i = 1; i <= o.runs; ++i) {
        try {
            Bot::RunRecord r = bot.PlayRun(i);
            floors.push_back(r.floor);
            gold.push_back(r.goldEarned);
            diamonds.push_back(r.diamondsGained);
            cleared += r.cleared;
            std::cout << "run " << r.number << " " << Bot::PolicyName(cfg.policy) << " difficulty "
                      << r.difficulty << ": " << (r.cleared ? "cleared" : "fell") << " on floor "
                      << r.floor << ", gold earned " << r.goldEarned << " (left " << r.goldLeft
                      << "), devoured " << r.devoured << ", sweeps " << r.sweeps << ", diamonds +"
                      << r.diamondsGained << " -" << r.diamondsSpent << ", " << std::fixed
                      << std::setprecision(0) << r.gameSeconds << " s\n"
                      << std::defaultfloat;
            std::cout.flush();
            if (r.endedWithoutResult) {
                // No result screen leads back to the start: the app starts
                // again, straight into a new run on the same save.
                session->Quit();
                session.reset();
                // The game's singletons outlive the engine; a new start reads
                // the tables and the save record afresh.
                UIMgr::Dispose();
                vl::PoolManager::Clear();
                vl::Prefab::ClearCache();
                SaveData::Dispose();
                CfgMgr::Dispose();
                Options next = o;
                next.seed = *o.seed + static_cast<std::uint64_t>(i);
                next.newRun = o.difficulty;
                session = std::make_unique<AppSession>(next);
                session->engine().Step(o.step);
                bot.Rebind(session->engine());
            }
        } catch (const BotFailure& e) {
            std::cerr << "vorlune: " << e.what() << "\n";
            status = 1;
            break;
        }
    }
    const int n = static_cast<int>(floors.size());
    auto mean = [n](const std::vector<int>& v) {
        double s = 0;
        for (int x : v) s += x;
        return n ? s / n : 0.0;
    };
    std::cout << std::fixed << std::setprecision(1) << "total " << Bot::PolicyName(cfg.policy) << " difficulty " << o.difficulty
              << " seed " << *o.seed << ": " << n << " runs, " << cleared << " cleared, floor median "
              << Median(floors) << " min "
              << (n ? *std::min_element(floors.begin(), floors.end()) : 0) << " max "
              << (n ? *std::max_element(floors.begin(), floors.end()) : 0) << ", gold/run "
              << mean(gold) << ", diamonds/run " << mean(diamonds) << "\n";
    session->Quit();
    return status;
}
