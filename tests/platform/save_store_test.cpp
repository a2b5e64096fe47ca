#include "platform/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/kill_rounds.h"
#include "support/temp_dir.h"

using vl::SaveStore;
namespace fs = std::filesystem;

namespace {

struct SaveStoreTest : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
    }
    void TearDown() override { vl::Log::SetEcho(true); }
};

void Overwrite(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Whether the temporary file left between writes (the older backup, written
// over by the next write) is another name of the record or the backup.
bool TemporaryIsASecondName(const vl::SaveStore& store) {
    std::error_code ec;
    const std::string tmp = store.PathOf("save") + ".tmp";
    return fs::exists(tmp) && (fs::equivalent(tmp, store.PathOf("save"), ec) ||
                               fs::equivalent(tmp, store.BackupPathOf("save"), ec));
}

}  // namespace

TEST_F(SaveStoreTest, KeepsThePreviousRecordAsBackup) {
    SaveStore store(dir / "saves");  // created on demand
    EXPECT_FALSE(store.Read("save"));
    ASSERT_TRUE(store.Write("save", R"({"n":1})"));
    EXPECT_EQ(store.Read("save"), R"({"n":1})");
    EXPECT_FALSE(store.ReadBackup("save")) << "a first record has nothing to back up";

    ASSERT_TRUE(store.Write("save", R"({"n":2})"));
    ASSERT_TRUE(store.Write("save", R"({"名":"三"})"));
    EXPECT_EQ(store.Read("save"), R"({"名":"三"})");
    EXPECT_EQ(store.ReadBackup("save"), R"({"n":2})");
    EXPECT_TRUE(store.Exists("save"));
    EXPECT_FALSE(TemporaryIsASecondName(store)) << "writing it next would change the record or backup";

    // Keys are independent records.
    ASSERT_TRUE(store.Write("other", "[]"));
    EXPECT_EQ(store.Read("save"), R"({"名":"三"})");
    EXPECT_FALSE(store.ReadBackup("other"));
}

// Whether the store was handed text or made the text from a JSON value
// (which it then trusts while the file still holds it), a record damaged
// behind its back is found out and never becomes the backup.
TEST_F(SaveStoreTest, DamagedRecordNeverPushesOutTheGoodBackup) {
    for (bool made : {false, true}) {
        SCOPED_TRACE(made ? "records made by the store" : "texts handed in");
        TempDir d;
        SaveStore store(d.path());
        auto write = [&](int n) {
            return made ? store.WriteRecord("save", nlohmann::ordered_json{{"n", n}})
                        : store.Write("save", R"({"n":)" + std::to_string(n) + "}");
        };
        ASSERT_TRUE(write(1));
        ASSERT_TRUE(write(2));
        const std::string two = *store.Read("save"), one = *store.ReadBackup("save");
        // Damaged behind our back, keeping the length (and so, often, the times).
        std::string torn = two;
        torn[torn.size() / 2] = '\x01';
        Overwrite(store.PathOf("save"), torn);
        ASSERT_TRUE(write(3));
        EXPECT_EQ(nlohmann::json::parse(*store.Read("save"))["n"], 3);
        EXPECT_EQ(store.ReadBackup("save"), one);
        EXPECT_TRUE(vl::Log::Contains("is damaged; keeping the older backup"));
        vl::Log::Clear();
    }
}

// A record asked to be written only if it changed is left alone when the
// file holds exactly it; anything else on disk, even a record the store
// wrote before, is replaced as usual.
TEST_F(SaveStoreTest, ARecordWrittenUnlessUnchangedLeavesAnEqualFileAlone) {
    SaveStore store(dir.path());
    int changes = 0;
    store.SetOnChange([&] { ++changes; });
    const nlohmann::ordered_json a{{"n", 1}}, b{{"n", 2}};
    bool unchanged = true;
    ASSERT_TRUE(store.WriteRecord("save", a, &unchanged));
    EXPECT_FALSE(unchanged) << "nothing was there";
    ASSERT_TRUE(store.WriteRecord("save", b, &unchanged));
    EXPECT_FALSE(unchanged);
    ASSERT_TRUE(store.WriteRecord("save", b, &unchanged));
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(changes, 2) << "the equal record was not written again";
    EXPECT_EQ(nlohmann::ordered_json::parse(*store.ReadBackup("save")), a) << "the backup stays the record before";

    Overwrite(store.PathOf("save"), a.dump(2) + "\n");  // put back behind our back
    ASSERT_TRUE(store.WriteRecord("save", b, &unchanged));
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(nlohmann::ordered_json::parse(*store.Read("save")), b);
    ASSERT_TRUE(store.WriteRecord("save", b));
    EXPECT_EQ(changes, 4) << "without being asked, the store always writes";
}

// Real failures, injected through the file system (the tests run as root, so
// permissions would not stop a write).
TEST_F(SaveStoreTest, FailedWriteLosesNothing) {
    struct Case {
        const char* name;
        std::function<void(const std::string& tmp)> inject;
    };
    const Case cases[] = {
        {"temporary file cannot be created",
         [](const std::string& tmp) { fs::create_directory(tmp); }},
        {"disk full while writing",
         [](const std::string& tmp) { fs::create_symlink("/dev/full", tmp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        SaveStore store(d.path());
        ASSERT_TRUE(store.Write("save", R"({"n":1})"));
        ASSERT_TRUE(store.Write("save", R"({"n":2})"));
        std::string tmp = store.PathOf("save") + ".tmp";
        c.inject(tmp);
        vl::Log::Clear();
        EXPECT_FALSE(store.Write("save", R"({"n":3})"));
        EXPECT_TRUE(vl::Log::Contains("save: cannot"));
        EXPECT_EQ(store.Read("save"), R"({"n":2})");
        EXPECT_EQ(store.ReadBackup("save"), R"({"n":1})");

        // Once the fault is gone the store works again.
        std::error_code ec;
        fs::remove_all(tmp, ec);
        EXPECT_TRUE(store.Write("save", R"({"n":4})"));
        EXPECT_EQ(store.Read("save"), R"({"n":4})");
        EXPECT_EQ(store.ReadBackup("save"), R"({"n":2})");
    }
}

TEST_F(SaveStoreTest, FolderThatCannotExistFailsCleanly) {
    std::string notAFolder = dir / "file";
    Overwrite(notAFolder, "keep me");
    SaveStore store(notAFolder);
    EXPECT_FALSE(store.Write("save", "{}"));
    EXPECT_TRUE(vl::Log::Contains("save: cannot create"));
    EXPECT_FALSE(store.Read("save"));
    EXPECT_FALSE(store.Exists("save"));
    std::ifstream in(notAFolder);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
}

TEST_F(SaveStoreTest, MoveAsideKeepsTheFileUnderANewName) {
    SaveStore store(dir.path());
    EXPECT_EQ(store.MoveAside("save"), "");
    ASSERT_TRUE(store.Write("save", "garbage"));
    std::string aside = store.MoveAside("save");
    ASSERT_FALSE(aside.empty());
    EXPECT_FALSE(store.Exists("save"));
    std::ifstream in(aside);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "garbage");
}

// The browser copies the folder to lasting storage from this hook, so it must
// see the finished record, and only changes that happened.
TEST_F(SaveStoreTest, ChangeHookSeesEveryFinishedChangeAndNoFailure) {
    SaveStore store(dir.path());
    std::vector<std::string> seen;  // the record as the hook found it on disk
    store.SetOnChange([&] { seen.push_back(store.Read("save").value_or("<none>")); });

    ASSERT_TRUE(store.Write("save", R"({"n":1})"));
    ASSERT_TRUE(store.Write("save", R"({"n":2})"));
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"n":1})", R"({"n":2})"}));

    fs::create_directory(store.PathOf("save") + ".tmp");  // the next write cannot start
    EXPECT_FALSE(store.Write("save", R"({"n":3})"));
    EXPECT_EQ(seen.size(), 2u) << "a failed write changed nothing";
    fs::remove(store.PathOf("save") + ".tmp");

    ASSERT_FALSE(store.MoveAside("save").empty());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "<none>") << "the record had gone aside when the hook ran";
    EXPECT_EQ(store.MoveAside("save"), "");
    EXPECT_EQ(seen.size(), 3u) << "nothing to move, nothing changed";
}

TEST(SaveStoreFolder, FlagThenEnvironmentThenXdgThenHome) {
    struct Env {
        const char* name;
        std::string saved;
        bool had;
    };
    Env env[] = {
        {"VORLUNE_SAVE_DIR", "", false}, {"XDG_DATA_HOME", "", false}, {"HOME", "", false}};
    for (auto& e : env)
        if (const char* v = std::getenv(e.name)) e.saved = v, e.had = true;

    ::setenv("VORLUNE_SAVE_DIR", "/env/saves", 1);
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(SaveStore::DefaultFolder("/flag"), "/flag");
    EXPECT_EQ(SaveStore::DefaultFolder(""), "/env/saves");
    ::unsetenv("VORLUNE_SAVE_DIR");
    EXPECT_EQ(SaveStore::DefaultFolder(""), "/xdg/vorlune");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // ignored: XDG paths must be absolute
    EXPECT_EQ(SaveStore::DefaultFolder(""), "/home/p/.local/share/vorlune");

    for (auto& e : env)
        e.had ? (void)::setenv(e.name, e.saved.c_str(), 1) : (void)::unsetenv(e.name);
}

// A child process writes numbered records as fast as it can and is killed at
// random moments. Before each write it reports the number it is about to
// write through a pipe. After every kill the record must read back whole and
// be the last record the child began or the one before it; the backup must be
// whole and no newer than the record.
TEST_F(SaveStoreTest, SurvivesBeingKilledAtAnyMoment) {
#ifdef __SANITIZE_ADDRESS__
    constexpr int kRounds = 300;  // forking a sanitized process costs ten times as much
#else
    constexpr int kRounds = 500;
#endif
    constexpr size_t kPad = 16 * 1024;  // several pages: a torn write would show
    SaveStore store(dir.path());
    auto record = [&](long seq) {
        return "{\"seq\":" + std::to_string(seq) + ",\"pad\":\"" +
               std::string(kPad, static_cast<char>('a' + seq % 26)) + "\"}";
    };
    // The sequence number of a stored text, after checking that it is whole.
    auto seqOf = [&](const std::optional<std::string>& text) -> long {
        if (!text) return -1;
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) return -2;
        long seq = j.at("seq").get<long>();
        if (j.at("pad").get<std::string>() != std::string(kPad, static_cast<char>('a' + seq % 26)))
            return -3;
        return seq;
    };

    ASSERT_TRUE(store.Write("save", record(0)));
    KillRounds rounds(20240611, [&] { EXPECT_TRUE(store.Write("save", record(0))); });
    for (int round = 0; round < kRounds; ++round) {
        std::optional<long> last =
            rounds.Kill([&](long seq) { store.Write("save", record(seq)); }, "the writer stopped by itself");
        ASSERT_TRUE(last);
        long now = seqOf(store.Read("save"));
        ASSERT_GE(now, 0) << "round " << round << ": the record is missing or broken (" << now
                          << ")";
        std::optional<long> backup;
        if (auto bak = store.ReadBackup("save")) backup = seqOf(bak);
        rounds.Check(round, *last, now, backup, "write", "record");
        if (HasFatalFailure()) return;
    }
    const int killedMidWrite = rounds.killedMid();
    // The kills must have landed inside writes, or the test proved nothing.
    EXPECT_GT(killedMidWrite, kRounds / 10);
    std::printf("store kill test: %d kills survived of %d, %d of them inside a write\n", kRounds,
                kRounds, killedMidWrite);
    EXPECT_FALSE(::testing::Test::HasFailure());
}
