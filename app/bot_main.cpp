/*
 * Plays a row of bot runs in a single AppSession and reports them on stdout. Each finished run
 * adds its floor, gold and diamonds to three lists that grow together, and the totals at the end
 * are worked out from those lists. A BotFailure ends the row early, but the totals of the runs
 * before it are still printed and the session still gets its Quit().
 */
#include "bot_main.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app_session.h"
#include "bot/bot.h"
#include "platform/log.h"

namespace {

// Takes a copy, so sorting leaves the caller's order alone. 9, 3, 8, 4 sorts to 3, 4, 8, 9 and
// gives (4 + 8) / 2.0 = 6.
double Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

int RunBot(const Options& given) {
    Options o = given;
    // Drawn here and not left to AppSession, so that the session, the bot and the totals line
    // share one seed.
    if (!o.seed) {
        std::random_device rd;
        o.seed = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }
    o.fastClock = true;
    vl::Log::SetEcho(false);

    Bot::Config cfg;
    // The result can be ignored: CommandLine::Parse has already refused unknown names.
    Bot::ParsePolicy(o.bot, cfg.policy);
    cfg.difficulty = o.difficulty;
    cfg.seed = *o.seed;

    auto session = std::make_unique<AppSession>(o);
    // One frame first, so the scene has started when the bot is attached.
    session->engine().Step(o.step);
    Bot bot(session->engine(), cfg);

    std::vector<int> floors, gold, diamonds;
    int cleared = 0;
    int status = 0;
    // Indexed by difficulty 1 to 3, with slot 0 unused; 0 means not cleared yet.
    int firstClear[4] = {0, 0, 0, 0};
    auto joined = [](const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& x : v) s += (s.empty() ? "" : ",") + x;
        return s.empty() ? std::string("-") : s;
    };
    for (int i = 1; i <= o.runs; ++i) {
        try {
            Bot::RunRecord r = bot.PlayRun(i);
            floors.push_back(r.floor);
            gold.push_back(r.goldEarned);
            diamonds.push_back(r.diamondsGained);
            cleared += r.cleared;
            if (r.cleared && r.difficulty >= 1 && r.difficulty <= 3 && !firstClear[r.difficulty])
                firstClear[r.difficulty] = r.number;
            std::cout << "run " << r.number << " " << Bot::PolicyName(cfg.policy) << " difficulty "
                      << r.difficulty << ": " << (r.cleared ? "cleared" : "fell") << " on floor "
                      << r.floor << ", gold earned " << r.goldEarned << " (left " << r.goldLeft
                      << "), devoured " << r.devoured << ", sweeps " << r.sweeps << ", wishes " << r.wishes
                      << ", diamonds +" << r.diamondsGained << " -" << r.diamondsSpent << ", " << std::fixed
                      << std::setprecision(0) << r.gameSeconds << " s\n"
                      << std::defaultfloat << "  hero " << r.hero << " kinds " << joined(r.kinds) << " bought "
                      << joined(r.bought) << "\n";
            std::cout << "  pace";
            // A fight on floor 3 with 7 rounds and 12.34 seconds prints as 3:7:12.3.
            for (const Bot::RunRecord::Fight& f : r.fights)
                std::cout << " " << f.floor << ":" << f.rounds << ":" << std::fixed << std::setprecision(1)
                          << f.seconds;
            std::cout << std::defaultfloat << " | devour " << r.goldOnDevour << " sweep " << r.goldOnSweeps
                      << " full " << r.slotsFullFloor << " hp " << std::fixed << std::setprecision(2)
                      << r.hpShareEnd << std::defaultfloat << "\n";
            std::cout.flush();
        } catch (const BotFailure& e) {
            // PlayRun threw before the lists grew, so the failed run counts in none of the totals.
            std::cerr << "vorlune: " << e.what() << "\n";
            status = 1;
            break;
        }
    }
    for (int d = 1; d <= 3; ++d)
        if (firstClear[d]) std::cout << "first clear of difficulty " << d << " in run " << firstClear[d] << "\n";
    // Finished runs, which can be fewer than --runs. At 0 the totals print 0 instead of reading
    // the smallest and largest of an empty list.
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
