// Runs the real vorlune executable and checks its flags, exit statuses and
// output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app_version.h"
#include "support/run_vorlune.h"
#include "support/temp_dir.h"

namespace {

using runvorlune::Result;
using runvorlune::Slurp;

int LineCount(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

struct CliTest : ::testing::Test {
    TempDir dir;

    // Runs vorlune with `args` and `input` on stdin.
    Result Run(const std::vector<std::string>& args, const std::string& input = "") {
        return runvorlune::Run(dir, args, input);
    }

    std::string Script(const std::string& text) {
        std::string path = dir / "s.txt";
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> Headless(const std::string& script) {
        return {"--headless", "--save-dir", dir / "saves", "--seed",
                "7",          "--script",   Script(script)};
    }
};

}  // namespace

TEST_F(CliTest, HelpListsEveryFlag) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* flag :
         {"--headless", "--script", "--save-dir", "--res", "--seed", "--console", "--frames",
          "--run-for", "--step", "--screenshot", "--new-run", "--continue-run", "--window", "--help",
          "--version", "--fast-clock", "--quit-after-first-frame", "--count-frames-from"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;

    r = Run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "vorlune " + vl::AppVersion::String() + "\n");
}

TEST_F(CliTest, BadCommandLinesExitWithStatusTwoAndOneMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "x"},
        {"--seed=-3"},
        {"--frames", "-1"},
        {"--step", "0"},
        {"--run-for", "soon"},
        {"--script"},
        {"stray"},
        {"--headless=yes"},
        {"--frames", "2", "--run-for", "1"},
        {"--headless", "--window"},
        {"--new-run", "4"},
        {"--new-run", "0"},
        {"--continue-run=yes"},
        {"--new-run", "1", "--continue-run"},
        {"--headless", "--quit-after-first-frame"},
        {"--fast-clock=on"},
        {"--count-frames-from", "4"},
        {"--window", "--count-frames-from", "-1"},
    };
    for (auto& args : cases) {
        SCOPED_TRACE(args[0]);
        Result r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("vorlune: ", 0), 0u) << r.err;
    }
    EXPECT_NE(Run({"--bogus"}).err.find("--bogus"), std::string::npos);
}

TEST_F(CliTest, UnreadableScriptExitsTwoBeforeStarting) {
    Result r = Run({"--headless", "--save-dir", dir / "saves", "--script", dir / "missing.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read script " + (dir / "missing.txt")), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "saves")) << "nothing starts for a bad command line";

    r = Run(Headless("wait 0.1\nexplode\n"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("s.txt:2: unknown command 'explode'"), std::string::npos) << r.err;
}

TEST_F(CliTest, FailedCheckExitsOneAndSaysWhatWasFound) {
    Result r = Run(Headless("wait 0.5\nexpect-text Canvas/UINormal 开始\nquit\n"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("s.txt:2: expect-text Canvas/UINormal: expected \"开始\", found"),
              std::string::npos)
        << r.err;
    r = Run(Headless("tap Canvas/StartPanel/startGameBtn\n"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("s.txt:1: tap: no node at Canvas/StartPanel/startGameBtn"),
              std::string::npos)
        << r.err;
}

TEST_F(CliTest, DumpShowsTheGameScene) {
    Result r = Run(Headless("dump\nquit\ndump\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    size_t normal = r.out.find("  Canvas/UINormal\n");
    size_t dialog = r.out.find("  Canvas/DialogUI\n");
    ASSERT_NE(normal, std::string::npos) << r.out;
    ASSERT_NE(dialog, std::string::npos) << r.out;
    EXPECT_LT(normal, dialog);
    EXPECT_EQ(r.out.find("Canvas/UINormal", dialog), std::string::npos) << "quit stops the script";
}

TEST_F(CliTest, SaveFolderGetsTheLog) {
    std::string saves = dir / "deep/saves";
    Result r = Run({"--headless", "--save-dir", saves, "--seed", "12345", "--frames", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string log = Slurp(saves + "/vorlune.log");
    EXPECT_NE(log.find("seed 12345"), std::string::npos) << log;
    EXPECT_NE(log.find("saves in " + saves), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(dir / "default-saves"));

    // Without the flag the environment's folder is used; the log grows by a run.
    r = Run({"--run-for", "0.1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "default-saves/vorlune.log"));
}

TEST_F(CliTest, ConsoleSessionRunsLinesUntilQuitOrEndOfInput) {
    std::vector<std::string> args = {"--headless", "--console", "--save-dir", dir / "saves"};
    Result r = Run(args, "dump\nquit\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // One dump (whatever the start screen holds), then quit: the dialog layer appears once.
    const auto dialogs = r.out.find("  Canvas/DialogUI\n");
    ASSERT_NE(dialogs, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("  Canvas/DialogUI\n", dialogs + 1), std::string::npos) << r.out;

    r = Run(args, "nosuch\ndump");  // the input just ends
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("unknown command 'nosuch'"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("  Canvas/UINormal\n"), std::string::npos) << r.out;

    // With a script, console lines arrive while it runs; "quit" ends it.
    args.insert(args.end(),
                {"--script", Script("wait 3000\nexpect-text Canvas/UINormal 不该到这里\n")});
    r = Run(args, "quit\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The app quits in the middle of a run (the save on quit) and a second
// process continues it from the same save folder: the same floor and the same
// two monsters, the fight already won, and no second drop.
TEST_F(CliTest, ARunLeftByQuittingIsContinuedByTheNextProcess) {
    const std::string saves = dir / "saves";
    // Long enough for floor 1's fight and the drop it pays.
    Result first = Run({"--headless", "--save-dir", saves, "--seed", "7", "--new-run", "1",
                        "--run-for", "12"});
    ASSERT_EQ(first.status, 0) << first.err;
    nlohmann::json left = nlohmann::json::parse(Slurp(saves + "/save.json"));
    ASSERT_EQ(left["currDiffNum"], 1);
    ASSERT_EQ(left["floorNum"], 1);
    ASSERT_EQ(left["cleanMode"], 1) << "floor 1 was won before the quit";
    ASSERT_EQ(left["mapMstDts"][0].size(), 4u);
    ASSERT_EQ(left["mapMstDts"][1].size(), 4u);
    const int gold = left["gold"];
    ASSERT_GT(gold, 50) << "the first kill paid its drop";
    const int kind = left["mapMstDts"][0][0];
    ASSERT_NE(kind, 100) << "pick another seed: the star-giving kind needs a devoured monster";

    const std::string goldPath = "Canvas/UINormal/MapPanel/topUI/gold/goldTxt";
    Result second = Run({"--headless", "--save-dir", saves, "--seed", "8", "--continue-run",
                         "--script", Script("wait 3\n"
                                            "expect-text " + goldPath + " 金币 " + std::to_string(gold) + "\n"
                                            "tap Canvas/UINormal/MapPanel/BattleEndUI/EatBtn\n"
                                            "wait 2\n")});
    ASSERT_EQ(second.status, 0) << second.err;
    nlohmann::json back = nlohmann::json::parse(Slurp(saves + "/save.json"));
    EXPECT_EQ(back["floorNum"], 1);
    EXPECT_EQ(back["gold"], gold - 30) << "no second drop; the devour took its 30";
    EXPECT_EQ(back["monsterObjIds"][0], kind);
    EXPECT_TRUE(back["mapMstDts"][0].empty());
    EXPECT_EQ(back["mapMstDts"][1], left["mapMstDts"][1]);
}

// The process is killed mid-run, with no quit and no pause to save on: the
// next one still continues on the floor reached, with the gold it had.
TEST_F(CliTest, ARunKilledOnFloorTwoIsContinuedThereWithItsGold) {
    const std::string saves = dir / "saves", out = dir / "killed.out";
    // Floor 1 won, down to floor 2 and into its fight, then the settings
    // dialog (which holds the fight) while the process idles on.
    const std::string script = Script("wait 12\n"
                                      "tap Canvas/UINormal/MapPanel/BattleEndUI/NextBtn\n"
                                      "wait 3\n"
                                      "tap Canvas/UINormal/MapPanel/topUI/SettingIco\n"
                                      "wait 1\n"
                                      "dump\n"
                                      "wait 10000000\n");
    std::vector<std::string> argv = {VORLUNE_BINARY, "--headless", "--save-dir", saves, "--seed", "7",
                                     "--new-run", "1", "--script", script};
    std::vector<char*> argvp;
    for (auto& a : argv) argvp.push_back(a.data());
    argvp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argvp[0], &fa, nullptr, argvp.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // The dump says the dialog is up; however slow the machine, the game
    // gets there or stops.
    bool there = false;
    for (int status = 0; !there;) {
        there = Slurp(out).find("SettingDlg") != std::string::npos;
        if (!there && waitpid(pid, &status, WNOHANG) == pid) break;
        if (!there) usleep(20000);
    }
    nlohmann::json atKill;
    if (there) atKill = nlohmann::json::parse(Slurp(saves + "/save.json"));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(there) << "the first process stopped early:\n" << Slurp(out);
    ASSERT_EQ(atKill["currDiffNum"], 1);
    ASSERT_EQ(atKill["floorNum"], 2) << "the descent and the fight on floor 2 were written";
    const int gold = atKill["gold"];
    ASSERT_GT(gold, 50) << "floor 1's drop was paid";

    Result next = Run({"--headless", "--save-dir", saves, "--seed", "8", "--script",
                       Script("wait 1\n"
                              "expect-text Canvas/UINormal/StartPanel/startGameBtn 继续游戏\\n(普通难度)\n"
                              "tap Canvas/UINormal/StartPanel/startGameBtn\n"
                              "wait 1\n"
                              "expect-text Canvas/UINormal/MapPanel/topUI/gold/goldTxt 金币 " +
                              std::to_string(gold) + "\n")});
    ASSERT_EQ(next.status, 0) << next.out << next.err;
    nlohmann::json back = nlohmann::json::parse(Slurp(saves + "/save.json"));
    EXPECT_EQ(back["floorNum"], 2);
    EXPECT_EQ(back["mapMstDts"], atKill["mapMstDts"]) << "the same monsters wait on floors 2 and 3";
}

TEST_F(CliTest, ScriptConsoleLinesPauseAndResumeTheGameAndPrintBothFighters) {
    // Each save writes "存档！！" to the log: a pause and a resume save as
    // minimising and restoring the window do.
    auto saves = [&](const std::string& folder, const std::string& lines) {
        Result r = Run({"--headless", "--save-dir", dir / folder, "--seed", "7", "--new-run", "1",
                        "--script", Script("wait 0.5\n" + lines + "quit\n")});
        EXPECT_EQ(r.status, 0) << r.err;
        std::string log = Slurp(dir / folder + "/vorlune.log");
        int n = 0;
        for (size_t at = 0; (at = log.find("存档！！", at)) != std::string::npos; ++at) ++n;
        return std::make_pair(n, r.out);
    };
    const auto plain = saves("a", "");
    const auto paused = saves("b", "console pause\nconsole resume\nconsole units\n");
    EXPECT_EQ(paused.first, plain.first + 2);
    EXPECT_NE(paused.second.find("hero id=1 "), std::string::npos) << paused.second;
    EXPECT_NE(paused.second.find(" hp="), std::string::npos) << paused.second;
    EXPECT_NE(paused.second.find("\nmonster id="), std::string::npos) << paused.second;
    EXPECT_NE(paused.second.find("status=Alive"), std::string::npos) << paused.second;

    Result none = Run(Headless("console units\n"));
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_NE(none.out.find("units: no run has been entered"), std::string::npos) << none.out;
}

// Two processes on one save folder would replace each other's record: the
// second is told so and stops before it reads or writes anything.
TEST_F(CliTest, ASecondProcessOnTheSameSaveFolderStopsAndSaysSo) {
    const std::string saves = dir / "saves";
    std::filesystem::create_directories(saves);
    int fd = open((saves + "/vorlune.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);  // as the first process holds it
    Result r = Run({"--headless", "--save-dir", saves, "--frames", "3"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("another vorlune is using the save folder " + saves), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(saves + "/save.json"));
    close(fd);
    r = Run({"--headless", "--save-dir", saves, "--frames", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(saves + "/save.json"));
}

// Past the file-size limit a save fails with an error line; the game is not
// killed by SIGXFSZ.
TEST_F(CliTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    const std::string saves = dir / "saves";
    // Its messages come through a pipe, which no file-size limit stops.
    const std::string cmd = "(ulimit -f 0; exec '" + std::string(VORLUNE_BINARY) + "' --headless --save-dir '" +
                            saves + "' --frames 3) 2>&1 >/dev/null";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) err.append(buf, n);
    const int raw = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw)) << "killed by signal " << WTERMSIG(raw) << "\n" << err;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
    EXPECT_NE(err.find("save: cannot write"), std::string::npos) << err;
    EXPECT_NE(err.find("File too large"), std::string::npos) << err;
}

TEST_F(CliTest, TheFastClockPlaysALongWaitToTheEnd) {
    // A day of game time; in fixed frames that would be five million steps.
    Result r = Run({"--headless", "--fast-clock", "--save-dir", dir / "saves", "--seed", "7",
             "--script", Script("wait 86400\ndump\n")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Canvas/UINormal\n"), std::string::npos) << r.out;
}

TEST_F(CliTest, QuitAfterTheFirstFrameClosesTheWindowAndSaves) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    Result r = Run({"--quit-after-first-frame", "--save-dir", dir / "saves"});
    if (r.status == 1 && r.err.find("no display") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    // The quit went through the game, which saves then: once at start-up
    // (a fresh record) and once more on the way out.
    std::string log = Slurp(dir / "saves/vorlune.log");
    size_t first = log.find("存档");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find("存档", log.find("config:")), std::string::npos) << log;
}

// A cached face that no longer opens (face 999 of the same, unchanged file)
// stopped the window on every start; now the fonts are looked up again and
// the cache is written anew.
TEST_F(CliTest, AFontCacheEntryThatDoesNotOpenIsLookedUpAgain) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    const std::string saves = dir / "saves";
    Result first = Run({"--quit-after-first-frame", "--save-dir", saves});
    if (first.status == 1 && first.err.find("no display") != std::string::npos) GTEST_SKIP() << first.err;
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string cachePath = saves + "/font-cache.json";
    nlohmann::json cache = nlohmann::json::parse(Slurp(cachePath));
    const int index = cache["regular"]["index"];
    cache["regular"]["index"] = 999;
    std::ofstream(cachePath) << cache.dump(1);

    Result again = Run({"--quit-after-first-frame", "--save-dir", saves});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(nlohmann::json::parse(Slurp(cachePath))["regular"]["index"], index);
}
