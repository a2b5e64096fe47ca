// The save record under faults: the game killed in the middle of a save, and
// a save folder that is full or read-only.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "config/cfg_fixture.h"
#include "platform/file_ops.h"
#include "shell/save_data.h"
#include "support/kill_rounds.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Enough devoured heroes that a record spans several pages: a torn write
// would show as a list that does not match the gold.
constexpr size_t kHeroes = 1000;

// Hero 1 and then distinct Ids that all carry the number: a record the
// checks on load take as it is.
int HeroFor(size_t i, long seq) {
    return i == 0 ? 1 : static_cast<int>(i * 1000 + static_cast<size_t>(seq % 1000) + 1);
}

void Stamp(SaveData& d, long seq) {
    d.gold = static_cast<int>(seq);
    d.haveHeros.resize(kHeroes);
    for (size_t i = 0; i < kHeroes; ++i) d.haveHeros[i] = HeroFor(i, seq);
}

// The number a record carries after checking that the whole of it agrees;
// -1 when it does not.
long SeqOf(const SaveData& d) {
    if (d.haveHeros.size() != kHeroes) return -1;
    for (size_t i = 0; i < kHeroes; ++i)
        if (d.haveHeros[i] != HeroFor(i, d.gold)) return -1;
    return d.gold;
}

long SeqOfText(const std::optional<std::string>& text) {
    if (!text) return -2;
    try {
        return SeqOf(SaveData::FromJson(json::parse(*text)));
    } catch (const std::exception&) {
        return -3;
    }
}

using SaveDataFaultTest = cfgtest::CfgTest;

}  // namespace

// A child process saves the record in a loop, a new number each time, and is
// killed at a random moment. After each kill the parent loads the record as
// the game would at its next start: it must be the record of the last save
// that began or of the one before, loaded from the record itself (nothing
// moved aside, no error), and the backup must be whole and no newer.
TEST_F(SaveDataFaultTest, LoadAfterAKillGivesTheLastSaveOrTheOneBefore) {
#ifdef __SANITIZE_ADDRESS__
    constexpr int kRounds = 300;  // forking a sanitized process costs ten times as much
#else
    constexpr int kRounds = 500;
#endif
    Stamp(SaveData::Ins(), 0);
    SaveData::Ins().Save();
    KillRounds rounds(20260311, [] { SaveData::Ins().Save(); });
    for (int round = 0; round < kRounds; ++round) {
        std::optional<long> last = rounds.Kill(
            [](long seq) {
                Stamp(SaveData::Ins(), seq);
                GameData<SaveData>::Ins().Save();
            },
            "the saving child stopped by itself");
        ASSERT_TRUE(last);

        vl::Log::Clear();
        SaveData::Dispose();
        SaveData::Ins().Load();
        long now = SeqOf(SaveData::Ins());
        ASSERT_GE(now, 0) << "round " << round << ": the loaded record is torn";
        ASSERT_TRUE(vl::Log::Recent().empty())
            << "round " << round << ": " << vl::Log::Recent().front().text;
        std::optional<long> backup;
        if (auto bak = store().ReadBackup("save")) backup = SeqOfText(bak);
        rounds.Check(round, *last, now, backup, "save", "loaded");
        if (HasFatalFailure()) return;
    }
    const int killedMidSave = rounds.killedMid();
    EXPECT_TRUE(fs::is_empty(store().folder()) ||
                std::none_of(fs::directory_iterator(store().folder()), fs::directory_iterator(),
                             [](const fs::directory_entry& e) {
                                 return e.path().string().find(".broken-") != std::string::npos;
                             }));
    // The kills must have landed inside saves, or the test proved nothing.
    EXPECT_GT(killedMidSave, kRounds / 10);
    std::printf("record kill test: %d kills survived of %d, %d of them inside a save\n", kRounds,
                kRounds, killedMidSave);
}

// The same without the right to mount: the temporary file's name leads to
// /dev/full, so the write fails as on a full disk.
TEST_F(SaveDataFaultTest, AFailedSaveLogsAnErrorInsteadOfSuccess) {
    SaveData& d = SaveData::Ins();
    d.gold = 1;
    d.Save();
    d.gold = 2;
    d.Save();
    const std::string recordBytes = *store().Read("save"),
                      backupBytes = *store().ReadBackup("save");
    fs::create_symlink("/dev/full", store().PathOf("save") + ".tmp");
    vl::Log::Clear();
    d.gold = 3;
    d.Save();
    EXPECT_EQ(vl::Log::Count("存档！！"), 0);
    ASSERT_EQ(vl::Log::Recent().size(), 1u);
    EXPECT_TRUE(vl::Log::Recent()[0].error);
    EXPECT_EQ(*store().Read("save"), recordBytes);
    EXPECT_EQ(*store().ReadBackup("save"), backupBytes);
    EXPECT_EQ(d.gold, 3);
}

namespace {

// A small tmpfs mounted for the test (needs the right to mount; the test is
// skipped without it).
class SmallFolder {
  public:
    explicit SmallFolder(const fs::path& at) : path_(at) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
    }
    ~SmallFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallFolder(const SmallFolder&) = delete;
    SmallFolder& operator=(const SmallFolder&) = delete;

    bool mounted() const { return mounted_; }
    bool SetReadOnly(bool ro) {
        unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (ro ? MS_RDONLY : 0);
        return ::mount(nullptr, path_.c_str(), nullptr, flags, "size=256k") == 0;
    }
    // Takes every free block with one file.
    void Fill() {
        int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    void Unfill() { fs::remove(path_ / "filler"); }

  private:
    fs::path path_;
    bool mounted_ = false;
};

}  // namespace

// A save that cannot reach the disk logs an error in place of "存档！！",
// leaves the record and its backup as they were, and the game carries on
// with what it holds; the next save once there is room again works.
TEST_F(SaveDataFaultTest, AFullOrReadOnlyFolderLosesNothing) {
    SmallFolder folder(saveDir_.path() / "small");
    if (!folder.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
    vl::SaveStore small((saveDir_.path() / "small").string());
    Rewire([&](GameLinks& links) { links.store = &small; });
    SaveData& d = SaveData::Ins();
    auto onDisk = [&] { return SaveData::FromJson(json::parse(*small.Read("save"))).gold; };
    auto backup = [&] { return SaveData::FromJson(json::parse(*small.ReadBackup("save"))).gold; };
    d.gold = 1;
    d.Save();
    d.gold = 2;
    d.Save();

    struct Case {
        const char* name;
        std::function<void()> fault, mend;
    };
    const Case cases[] = {
        {"full", [&] { folder.Fill(); }, [&] { folder.Unfill(); }},
        {"read-only", [&] { ASSERT_TRUE(folder.SetReadOnly(true)); },
         [&] { ASSERT_TRUE(folder.SetReadOnly(false)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int good = d.gold, older = backup();
        c.fault();
        vl::Log::Clear();
        d.gold = good + 1;
        d.Save();
        EXPECT_EQ(vl::Log::Count("存档！！"), 0);
        EXPECT_TRUE(vl::Log::Contains("save: cannot"));
        EXPECT_EQ(d.gold, good + 1) << "the game goes on with what it holds";
        EXPECT_EQ(onDisk(), good);
        EXPECT_EQ(backup(), older);
        c.mend();
        d.Save();
        EXPECT_EQ(onDisk(), good + 1);
        EXPECT_EQ(backup(), good);
    }

    // A damaged record found in a read-only folder: nothing can be moved or
    // written, so the backup is used from memory and both files stay.
    cfgtest::WriteFile(small.PathOf("save"), "{\"gold\":");
    const int older = backup();
    ASSERT_TRUE(folder.SetReadOnly(true));
    vl::Log::Clear();
    SaveData::Dispose();
    SaveData::Ins().Load();
    EXPECT_EQ(SaveData::Ins().gold, older);
    EXPECT_TRUE(vl::Log::Contains("it could not be moved aside"));
    EXPECT_EQ(vl::Log::Count("存档！！"), 0);
    EXPECT_EQ(cfgtest::ReadFile(small.PathOf("save")), "{\"gold\":");
    EXPECT_EQ(backup(), older);
    ASSERT_TRUE(folder.SetReadOnly(false));
}

namespace {

// The first `failures` reads (or opens for reading) fail with `err`.
struct UnreadableOps : vl::FileOps {
    bool opens = false;
    int err = EIO, failures = 1 << 20;
    bool Fails() {
        if (failures <= 0) return false;
        --failures;
        errno = err;
        return true;
    }
    int Open(const char* p, int f, mode_t m) override {
        if (opens && !(f & (O_WRONLY | O_DIRECTORY)) && Fails()) return -1;
        return FileOps::Open(p, f, m);
    }
    ssize_t Read(int fd, void* b, size_t n) override {
        if (!opens && Fails()) return -1;
        return FileOps::Read(fd, b, n);
    }
};

}  // namespace

// A good record that cannot be read just now is not damage: it stays where
// it is, untouched by the session's saves, and the next start reads it. A
// failure that passes at once (the second try reads) is no event at all.
TEST_F(SaveDataFaultTest, AReadThatFailsForAMomentIsNotTakenForDamage) {
    struct Case {
        const char* name;
        bool opens;
        int err, failures;
        bool held;
    };
    for (Case c : {Case{"EIO on read", false, EIO, 1 << 20, true},
                   Case{"out of memory", false, ENOMEM, 1 << 20, true},
                   Case{"no permission", true, EACCES, 1 << 20, true},
                   Case{"EIO once", false, EIO, 1, false}}) {
        SCOPED_TRACE(c.name);
        for (auto& e : fs::directory_iterator(store().folder())) fs::remove_all(e.path());
        SaveData::Dispose();
        SaveData::Ins().diamond = 40;
        SaveData::Ins().Save();
        SaveData::Ins().diamond = 30;
        SaveData::Ins().Save();  // the backup holds 40, the record 30
        const std::string record = cfgtest::ReadFile(store().PathOf("save"));
        SaveData::Dispose();
        vl::Log::Clear();
        UnreadableOps ops;
        ops.opens = c.opens;
        ops.err = c.err;
        ops.failures = c.failures;
        vl::FileOps::SetCurrent(&ops);
        SaveData::Ins().Load();
        vl::FileOps::SetCurrent(nullptr);

        EXPECT_EQ(SaveData::Ins().savesHeld(), c.held);
        EXPECT_EQ(SaveData::Ins().diamond, c.held ? 0 : 30) << "nothing read: the defaults, in memory";
        EXPECT_EQ(vl::Log::Count("cannot be read now"), c.held ? 1 : 0);
        SaveData::Ins().Save();
        if (c.held) {
            EXPECT_EQ(cfgtest::ReadFile(store().PathOf("save")), record) << "nothing written over it";
        }
        for (auto& e : fs::directory_iterator(store().folder()))
            EXPECT_EQ(e.path().string().find(".broken-"), std::string::npos) << e.path();
        SaveData::Dispose();
        SaveData::Ins().Load();
        EXPECT_EQ(SaveData::Ins().diamond, 30) << "the next start reads it";
    }
}
