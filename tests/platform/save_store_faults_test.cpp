// The save store under the two faults a phone meets: a system call that
// fails (EIO, ENOSPC, a short write) at any point of a save, and the power
// going at any point of a save, taking every write not yet synced with it.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_ops.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Record(int seq) {
    // A few pages, so that a write is more than one call.
    return nlohmann::json{{"seq", seq}, {"pad", std::string(20000, 'x')}}.dump();
}

// The number in a stored text; -1 when it is missing or torn.
int SeqOf(const std::optional<std::string>& text) {
    if (!text || !nlohmann::json::accept(*text)) return -1;
    auto j = nlohmann::json::parse(*text);
    return j.is_object() && j.contains("seq") ? j["seq"].get<int>() : -1;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Whether the temporary file left between writes (the older backup, written
// over by the next write) is another name of the record or the backup.
bool TemporaryIsASecondName(const vl::SaveStore& store) {
    std::error_code ec;
    const std::string tmp = store.PathOf("save") + ".tmp";
    return fs::exists(tmp) && (fs::equivalent(tmp, store.PathOf("save"), ec) ||
                               fs::equivalent(tmp, store.BackupPathOf("save"), ec));
}

struct QuietLog {
    QuietLog() {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
    }
    ~QuietLog() { vl::Log::SetEcho(true); }
};

// Fails the call numbered `failAt` (counting every call from 0) with `err`;
// a write chosen to fail first writes half of what it was given, and the
// write after it fails.
// A file system that cannot swap two names: the store falls back to a
// second name for the record.
int NoSwap() {
    errno = ENOSYS;
    return -1;
}

struct FailingOps : vl::FileOps {
    int failAt = -1, err = EIO, calls = 0;
    bool failNextWrite = false;
    bool swaps = true;

    bool Hit() { return calls++ == failAt; }
    int Fail() {
        errno = err;
        return -1;
    }
    int Open(const char* p, int f, mode_t m) override { return Hit() ? Fail() : FileOps::Open(p, f, m); }
    ssize_t Read(int fd, void* b, size_t n) override { return Hit() ? Fail() : FileOps::Read(fd, b, n); }
    ssize_t Write(int fd, const void* b, size_t n) override {
        if (failNextWrite) {
            failNextWrite = false;
            errno = ENOSPC;
            return -1;
        }
        if (!Hit()) return FileOps::Write(fd, b, n);
        if (n < 2) return Fail();
        failNextWrite = true;
        return FileOps::Write(fd, b, n / 2);
    }
    int Fsync(int fd) override { return Hit() ? Fail() : FileOps::Fsync(fd); }
    int Close(int fd) override {
        // The descriptor is gone whatever close reports.
        if (Hit()) {
            FileOps::Close(fd);
            return Fail();
        }
        return FileOps::Close(fd);
    }
    int Rename(const char* a, const char* b) override { return Hit() ? Fail() : FileOps::Rename(a, b); }
    int Exchange(const char* a, const char* b) override {
        if (!swaps) return NoSwap();
        return Hit() ? Fail() : FileOps::Exchange(a, b);
    }
    int Link(const char* a, const char* b) override { return Hit() ? Fail() : FileOps::Link(a, b); }
    int Unlink(const char* p) override { return Hit() ? Fail() : FileOps::Unlink(p); }
};

struct OpsScope {
    explicit OpsScope(vl::FileOps* ops) { vl::FileOps::SetCurrent(ops); }
    ~OpsScope() { vl::FileOps::SetCurrent(nullptr); }
};

}  // namespace

// Every call of a save fails in turn, with EIO and with ENOSPC. Whatever the
// call, a save reported done holds the new record, one not reported leaves
// the old or the new record whole, the backup is whole, and the next save
// without the fault works.
TEST(SaveStoreFaults, EveryFailingCallOfASaveLosesNothing) {
    QuietLog quiet;
    int tried = 0, failedSaves = 0;
    for (bool swaps : {true, false})
    for (int err : {EIO, ENOSPC}) {
        for (int at = 0;; ++at) {
            SCOPED_TRACE(std::string(swaps ? "" : "no swapping names, ") + (err == EIO ? "EIO" : "ENOSPC") +
                         " at call " + std::to_string(at));
            TempDir dir;
            vl::SaveStore store(dir / "s");
            ASSERT_TRUE(store.Write("save", Record(1)));
            ASSERT_TRUE(store.Write("save", Record(2)));
            vl::Log::Clear();
            FailingOps ops;
            ops.failAt = at;
            ops.err = err;
            ops.swaps = swaps;
            bool done;
            {
                OpsScope scope(&ops);
                done = store.Write("save", Record(3));
            }
            if (ops.calls <= at) break;  // the save made fewer calls: every one was tried
            ++tried;
            const int rec = SeqOf(store.Read("save")), bak = SeqOf(store.ReadBackup("save"));
            if (done) {
                EXPECT_EQ(rec, 3);
            } else {
                ++failedSaves;
                EXPECT_TRUE(rec == 2 || rec == 3) << rec;
                EXPECT_TRUE(vl::Log::Contains("save: cannot")) << "a failed save says so";
            }
            EXPECT_TRUE(bak == 1 || bak == 2) << bak;
            ASSERT_TRUE(store.Write("save", Record(4)));
            EXPECT_EQ(SeqOf(store.Read("save")), 4);
            EXPECT_EQ(SeqOf(store.ReadBackup("save")), rec);
            EXPECT_FALSE(TemporaryIsASecondName(store)) << "writing it next would change the record or backup";
        }
    }
    EXPECT_GT(failedSaves, 0);
    std::printf("failing calls: %d tried, %d saves failed, 0 records lost\n", tried, failedSaves);
}

namespace {

// Follows what a power cut would keep. A file's bytes reach the disk at its
// fsync; a folder's entries (created, renamed, linked, removed) at the
// folder's fsync, and before it any first few of the changes since the last
// one may have landed (a swap of two names lands whole or not at all).
// Files are told apart by an id of our own, as inodes.
struct PowerLog : vl::FileOps {
    struct Change {
        enum Kind { Create, Rename, Exchange, Link, Unlink } kind;
        std::string a, b;
        int id = 0;
    };
    std::string folder;
    std::map<std::string, int> names;        // what the folder holds now
    std::map<std::string, int> syncedNames;  // ...as of its last fsync
    std::vector<Change> pending;             // changes since then
    std::map<int, std::string> synced;       // each file's bytes as of its last fsync
    std::map<int, int> fdId;                 // open descriptor -> file id (0: the folder)
    int nextId = 1;

    // One power-cut image per moment: after call k of the save, and for
    // each number of the pending folder changes that may have landed.
    struct Image {
        std::map<std::string, std::string> files;
    };
    std::vector<Image> images;

    explicit PowerLog(std::string dir) : folder(std::move(dir)) {
        for (auto& e : fs::directory_iterator(folder)) {
            int id = nextId++;
            names[e.path().string()] = id;
            synced[id] = Slurp(e.path());
        }
        syncedNames = names;
        Snap();
    }
    void Snap() {
        std::map<std::string, int> ns = syncedNames;
        auto add = [&] {
            Image im;
            for (auto& [name, id] : ns) im.files[name] = synced.count(id) ? synced[id] : std::string();
            images.push_back(std::move(im));
        };
        add();
        for (const Change& c : pending) {
            if (c.kind == Change::Create) ns[c.a] = c.id;
            if (c.kind == Change::Rename && ns.count(c.a)) {
                ns[c.b] = ns[c.a];
                ns.erase(c.a);
            }
            if (c.kind == Change::Exchange && ns.count(c.a) && ns.count(c.b)) std::swap(ns[c.a], ns[c.b]);
            if (c.kind == Change::Link && ns.count(c.a)) ns[c.b] = ns[c.a];
            if (c.kind == Change::Unlink) ns.erase(c.a);
            add();
        }
    }
    int Open(const char* p, int f, mode_t m) override {
        int fd = FileOps::Open(p, f, m);
        if (fd < 0) return fd;
        if (f & O_DIRECTORY) {
            fdId[fd] = 0;
        } else {
            if (!names.count(p)) {
                names[p] = nextId++;
                pending.push_back({Change::Create, p, "", names[p]});
            }
            fdId[fd] = names[p];
        }
        Snap();
        return fd;
    }
    ssize_t Write(int fd, const void* b, size_t n) override {
        ssize_t r = FileOps::Write(fd, b, n);
        Snap();
        return r;
    }
    int Fsync(int fd) override {
        int r = FileOps::Fsync(fd);
        const int id = fdId.count(fd) ? fdId[fd] : -1;
        if (id == 0) {
            syncedNames = names;
            pending.clear();
        } else if (id > 0) {
            for (auto& [name, nid] : names)
                if (nid == id) synced[id] = Slurp(name);
        }
        Snap();
        return r;
    }
    int Close(int fd) override {
        fdId.erase(fd);
        int r = FileOps::Close(fd);
        Snap();
        return r;
    }
    int Rename(const char* a, const char* b) override {
        int r = FileOps::Rename(a, b);
        if (r == 0 && names.count(a)) {
            names[b] = names[a];
            names.erase(a);
            pending.push_back({Change::Rename, a, b});
        }
        Snap();
        return r;
    }
    bool swaps = true;
    int Exchange(const char* a, const char* b) override {
        if (!swaps) return NoSwap();
        int r = FileOps::Exchange(a, b);
        if (r == 0 && names.count(a) && names.count(b)) {
            std::swap(names[a], names[b]);
            pending.push_back({Change::Exchange, a, b});
        }
        Snap();
        return r;
    }
    int Link(const char* a, const char* b) override {
        int r = FileOps::Link(a, b);
        if (r == 0 && names.count(a)) {
            names[b] = names[a];
            pending.push_back({Change::Link, a, b});
        }
        Snap();
        return r;
    }
    int Unlink(const char* p) override {
        int r = FileOps::Unlink(p);
        if (r == 0) {
            names.erase(p);
            pending.push_back({Change::Unlink, p, ""});
        }
        Snap();
        return r;
    }
};

}  // namespace

// Saves 1 to 4 in turn; for each, every moment of it is cut: after each of
// its calls, with any first few of the folder changes not yet synced landed.
// Each image, loaded as at the next start (record, else backup), must give
// the last save reported done or the one being written.
TEST(SaveStoreFaults, APowerCutAtAnyPointOfASaveKeepsTheLastReportedSave) {
    QuietLog quiet;
    int points = 0, lost = 0;
    for (bool swaps : {true, false}) {
        TempDir dir;
        const std::string folder = dir / "s";
        vl::SaveStore store(folder);
        for (int seq = 1; seq <= 4; ++seq) {
            SCOPED_TRACE(std::string(swaps ? "" : "no swapping names, ") + "save " + std::to_string(seq));
            PowerLog log(folder);
            log.swaps = swaps;
            {
                OpsScope scope(&log);
                ASSERT_TRUE(store.Write("save", Record(seq)));
            }
            for (const PowerLog::Image& im : log.images) {
                ++points;
                TempDir after;
                fs::create_directories(after / "s");
                for (auto& [name, bytes] : im.files)
                    std::ofstream(after / ("s/" + fs::path(name).filename().string()), std::ios::binary) << bytes;
                vl::SaveStore cut(after / "s");
                int got = SeqOf(cut.Read("save"));
                if (got < 0) got = SeqOf(cut.ReadBackup("save"));
                const bool kept = got == seq || got == seq - 1 || (seq == 1 && got < 0);
                if (!kept) ++lost;
                EXPECT_TRUE(kept) << "a cut image gave record " << got;
            }
        }
    }
    EXPECT_GT(points, 80);
    std::printf("power cuts: %d points tried, %d records lost\n", points, lost);
}
