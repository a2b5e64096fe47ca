// The bot plays the real game: in-process for its watchdog, and as the
// vorlune executable for a short series of runs of each policy on one save.
#include "bot/bot.h"

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "run/run_fixture.h"
#include "support/run_vorlune.h"
#include "support/temp_dir.h"

namespace {

using runvorlune::Result;
using runvorlune::Slurp;

Result RunVorlune(const TempDir& dir, const std::vector<std::string>& args) { return runvorlune::Run(dir, args); }

std::vector<std::string> RunLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("run ", 0) == 0) lines.push_back(l);
    return lines;
}

void ExpectValidSave(const TempDir& dir) {
    nlohmann::json j = nlohmann::json::parse(Slurp(dir / "saves/save.json"), nullptr, false);
    ASSERT_TRUE(j.is_object()) << "no readable save record";
    EXPECT_GE(j.value("diamond", -1), 0);
    EXPECT_GE(j.value("gold", -1), 0);
}

class BotCli : public ::testing::TestWithParam<const char*> {};

// Runs per policy: a few by default; CI's release pass asks for more
// (VORLUNE_BOT_RUNS), a few dozen games in all.
int BotRuns() {
    const char* v = std::getenv("VORLUNE_BOT_RUNS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 4;
}

TEST_P(BotCli, PlaysSeveralRunsInARowOnOneSaveAndReplaysBySeed) {
    TempDir dir;
    const int n = BotRuns();
    // At difficulty 3 the careful player moves up as soon as a difficulty falls.
    const std::vector<std::string> args = {"--bot", GetParam(), "--runs", std::to_string(n), "--seed", "11",
                                           "--difficulty", "3", "--save-dir", dir / "saves"};
    Result r = RunVorlune(dir, args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> runs = RunLines(r.out);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(n)) << r.out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i]);
        EXPECT_EQ(runs[i].rfind("run " + std::to_string(i + 1) + " " + GetParam(), 0), 0u);
        const std::size_t at = runs[i].find("on floor ");
        ASSERT_NE(at, std::string::npos);
        const int floor = std::atoi(runs[i].c_str() + at + 9);
        EXPECT_GE(floor, 1);
        EXPECT_LE(floor, 20);
        EXPECT_EQ(runs[i].find("gold earned -"), std::string::npos);
        EXPECT_EQ(runs[i].find("left -"), std::string::npos);
    }
    EXPECT_NE(r.out.find("total " + std::string(GetParam()) + " difficulty 3 seed 11: " + std::to_string(n) + " runs"),
              std::string::npos)
        << r.out;
    ExpectValidSave(dir);

    // The same seed on a fresh save plays the same runs.
    TempDir again;
    std::vector<std::string> args2 = args;
    args2.back() = again / "saves";
    Result r2 = RunVorlune(again, args2);
    ASSERT_EQ(r2.status, 0) << r2.err;
    EXPECT_EQ(RunLines(r2.out), runs);
}

INSTANTIATE_TEST_SUITE_P(Policies, BotCli, ::testing::Values("naive", "careful", "frugal"));

TEST(BotCliFlags, RefusesAnUnknownPolicyAndAWindow) {
    TempDir dir;
    EXPECT_EQ(RunVorlune(dir, {"--bot", "reckless"}).status, 2);
    EXPECT_EQ(RunVorlune(dir, {"--bot", "naive", "--window"}).status, 2);
    EXPECT_EQ(RunVorlune(dir, {"--bot", "naive", "--difficulty", "4"}).status, 2);
}

using BotWatchdog = runtest::RunFixture;

TEST_F(BotWatchdog, AFightThatNeverGoesOnFailsTheRunWithItsNumberAndSeed) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    ASSERT_TRUE(mp->inBattle());
    // The blows are held, as an open dialog holds them, and nothing lets go.
    mp->SetPause(true);
    Bot::Config cfg;
    cfg.seed = 4242;
    cfg.watchdogSeconds = 20;
    Bot bot(engine(), cfg);
    try {
        bot.PlayRun(3);
        FAIL() << "the bot played a frozen fight to an end";
    } catch (const BotFailure& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("stuck"), std::string::npos) << what;
        EXPECT_NE(what.find("run 3"), std::string::npos) << what;
        EXPECT_NE(what.find("seed 4242"), std::string::npos) << what;
    }
}

TEST_F(BotWatchdog, ASecondBlowChainFailsTheRun) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    ASSERT_TRUE(mp->inBattle());
    // One more "next blow" than the fight asked for: from here on two chains
    // of blows run side by side, as a double start once let happen.
    mp->NextAtk();
    Bot::Config cfg;
    cfg.seed = 7;
    Bot bot(engine(), cfg);
    try {
        bot.PlayRun(1);
        FAIL() << "the bot did not see two blow chains";
    } catch (const BotFailure& e) {
        EXPECT_NE(std::string(e.what()).find("more than one blow chain"), std::string::npos) << e.what();
    }
}

using BotEyes = runtest::RunFixture;

// The bot finds the nodes it reads once and keeps them while the scene keeps
// its shape; what it sees must follow the scene all the same.
TEST_F(BotEyes, SeeWhatTheSceneShowsAfterEachChange) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    mp->SetPause(true);  // nothing of the fight's own moves the labels meanwhile
    Bot bot(engine(), Bot::Config{});
    const std::string goldPath = std::string(Bot::kMap) + "/topUI/gold/goldTxt";
    vl::Node* gold = bot.Active(goldPath);
    ASSERT_NE(gold, nullptr);
    vl::Node* box = gold->parent();
    gold->GetComponent<vl::Text>()->SetText("<color=#FFD700>123</color>");
    // A label whose text sits on its children: the first active one counts.
    vl::Node* pair = vl::Node::Create("pair", box);
    vl::Node* first = vl::Node::Create("a", pair);
    first->AddComponent<vl::Text>()->SetText("one");
    vl::Node::Create("b", pair)->AddComponent<vl::Text>()->SetText("two");
    const std::string pairPath = std::string(Bot::kMap) + "/topUI/gold/pair";
    vl::Node* twin = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<vl::Node*()> gold;  // the node the gold path should answer
        int shown;
        const char* pairLabel;
    };
    const std::vector<Step> steps = {
        {"as booted", [] {}, [&] { return gold; }, 123, "one"},
        {"the label's text changed", [&] { gold->GetComponent<vl::Text>()->SetText("45"); }, [&] { return gold; },
         45, "one"},
        {"a step above hidden", [&] { box->SetActive(false); }, [] { return nullptr; }, -1, ""},
        {"shown again", [&] { box->SetActive(true); }, [&] { return gold; }, 45, "one"},
        {"a child label hidden", [&] { first->SetActive(false); }, [&] { return gold; }, 45, "two"},
        {"a same-named node put first",
         [&] {
             twin = vl::Node::Create("goldTxt", box);
             twin->AddComponent<vl::Text>()->SetText("7");
             twin->SetAsFirstSibling();
         },
         [&] { return twin; }, 7, "two"},
        {"that one destroyed", [&] { vl::Node::Destroy(twin); }, [&] { return gold; }, 45, "two"},
        {"the label hidden", [&] { gold->SetActive(false); }, [] { return nullptr; }, -1, "two"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        bot.Tick();
        EXPECT_EQ(bot.Active(goldPath), s.gold());
        EXPECT_EQ(bot.GoldShown(), s.shown);
        EXPECT_EQ(bot.Label(pairPath), s.pairLabel);
    }
}

// The record is read back after a save; what it must hold at its top level.
TEST_F(BotEyes, ReadsTheSaveRecordBackAfterASave) {
    MapPanel* mp = NewRun();
    mp->SetPause(true);
    Wait(2.0f);  // the run's own first writes are done
    const char* const ok = nullptr;
    const struct {
        const char* record;
        const char* failure;  // null: the record passes
    } cases[] = {
        {R"({"gold": 5, "diamond": 0, "floorNum": 20, "inner": {"gold": -1}, "list": [-1]})", ok},
        {R"({"gold": -5, "diamond": 0, "floorNum": 1})", "negative gold"},
        {R"({"gold": 5, "diamond": -1, "floorNum": 1})", "negative diamonds"},
        {R"({"gold": 1, "diamond": 0, "floorNum": 1, "gold": -1})", "negative gold"},
        {R"({"gold": 5, "diamond": 0})", "has no floorNum"},
        {R"({"gold": "5", "diamond": 0, "floorNum": 1})", "has no gold"},
        {R"({"gold": 5.5, "diamond": 0, "floorNum": 1})", "has no gold"},
        {R"({"gold": {"n": 5}, "diamond": 0, "floorNum": 1})", "has no gold"},
        {R"({"gold": 5, "diamond": 0, "floorNum": 21})", "stands on floor 21"},
        {R"([{"gold": 5, "diamond": 0, "floorNum": 1}])", "not JSON"},
        {R"({"gold": 5, "diamond": 0, "floorNum": 1)", "not JSON"},
        {R"({"gold": 5, "diamond": 0, "floorNum": 1} x)", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // The game may write its own record during the look: then the look
        // read that one, and the case is tried again.
        std::string failure;
        bool read = false;
        for (int tries = 0; tries < 20 && !read; ++tries) {
            Bot bot(engine(), Bot::Config{});
            ASSERT_TRUE(vl::SaveStore::Current().Write("save", c.record));
            try {
                failure.clear();
                bot.Tick();
            } catch (const BotFailure& e) {
                failure = e.what();
            }
            read = vl::SaveStore::Current().Read("save") == std::optional<std::string>(c.record);
        }
        ASSERT_TRUE(read) << "the game wrote over every record";
        if (!c.failure) EXPECT_EQ(failure, "");
        else EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
}

}  // namespace
