// Process-level check: `vorlune --headless` started on a resource folder with
// one broken table exits with a non-zero status and says which table on
// stderr, instead of showing a broken game.
//
// NEEDS THE ENTRY COMPONENT IN THE SCENE: it runs VORLUNE_BINARY with
// --headless --res DIR --save-dir DIR. While a healthy start leaves no save
// record behind (GameMainSc not yet part of the scene the app builds), the test
// skips itself; the same faults are covered in-process by
// cfg_mgr_errors_test.cpp and game_main_sc_test.cpp.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "config/cfg_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct ProcessResult {
    int status = -1;
    std::string err;
};

ProcessResult Start(const std::string& args, const cfgtest::TempDir& scratch) {
    fs::path out = scratch.path() / "stdout.txt", err = scratch.path() / "stderr.txt";
    std::string cmd = "timeout 30 '" + std::string(VORLUNE_BINARY) + "' " + args + " >'" +
                      out.string() + "' 2>'" + err.string() + "' </dev/null";
    int raw = std::system(cmd.c_str());
    ProcessResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.err = cfgtest::ReadFile(err) + cfgtest::ReadFile(out);
    return r;
}

std::string Args(const std::string& res, const cfgtest::TempDir& scratch) {
    return "--headless --res '" + res + "' --save-dir '" + scratch.str() + "/save'";
}

// A copy of the shipped resources, with every table editable.
std::unique_ptr<cfgtest::TableCopy> ResCopy() {
    auto copy = std::make_unique<cfgtest::TableCopy>(cfgtest::ShippedRes());
    fs::copy(fs::path(cfgtest::ShippedRes()), copy->root(),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    return copy;
}

const char* kTables[] = {"Skill", "Random", "EveryFloorMonster", "Monster", "Hero", "Drop",
                         "Wish",  "Talent"};

}  // namespace

TEST(BrokenTablesProcess, HeadlessExitsNonZeroNamingTheTable) {
    {
        auto healthy = ResCopy();
        cfgtest::TempDir scratch;
        ProcessResult r = Start(Args(healthy->root(), scratch), scratch);
        if (!fs::exists(scratch.path() / "save" / "save.json"))
            GTEST_SKIP()
                << "vorlune does not run the start-up sequence yet (no save record written)";
        ASSERT_EQ(r.status, 0) << "the shipped tables must start: " << r.err;
    }

    struct Fault {
        const char* what;
        std::function<void(const cfgtest::TableCopy&, const std::string&)> apply;
    };
    const std::vector<Fault> faults = {
        {"missing file",
         [](const cfgtest::TableCopy& c, const std::string& t) { fs::remove(c.file(t)); }},
        {"not JSON", [](const cfgtest::TableCopy& c,
                        const std::string& t) { cfgtest::WriteFile(c.file(t), "[{"); }},
        {"duplicate Id",
         [](const cfgtest::TableCopy& c, const std::string& t) {
             c.Edit(t, [](json& j) { j.push_back(j[0]); });
         }},
    };
    auto check = [](const std::string& table, const std::string& what,
                    const std::function<void(const cfgtest::TableCopy&)>& breakIt) {
        SCOPED_TRACE(table + ": " + what);
        auto copy = ResCopy();
        breakIt(*copy);
        cfgtest::TempDir scratch;
        ProcessResult r = Start(Args(copy->root(), scratch), scratch);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.status, 124) << "it hung instead of stopping";
        EXPECT_NE(r.err.find("vorlune: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("table " + table), std::string::npos) << r.err;
    };
    for (const char* table : kTables)
        for (const Fault& f : faults)
            check(table, f.what, [&](const cfgtest::TableCopy& c) { f.apply(c, table); });
    check("Skill", "bad template", [](const cfgtest::TableCopy& c) {
        c.Edit("Skill", [](json& j) {
            for (json& row : j)
                if (row["type_2"].get<int>() > 0) {
                    row["tip"] = "只有一处|";
                    return;
                }
        });
    });
}
