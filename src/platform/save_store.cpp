#include "platform/save_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/file_ops.h"
#include "platform/log.h"

namespace vl {

namespace fs = std::filesystem;

namespace {
SaveStore* g_current = nullptr;

FileOps& Ops() { return FileOps::Current(); }

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = Ops().Write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The file's bytes; nullopt with `error` 0 when there is no such file, with
// the failing call's errno when it exists and could not be read. A folder
// or other non-file in its place reads as EISDIR. `links` (when given) is
// how many names the file has.
std::optional<std::string> ReadFile(const std::string& path, int* error, nlink_t* links = nullptr) {
    int dummy = 0;
    int& err = error ? *error : dummy;
    err = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        err = EISDIR;
        return std::nullopt;
    }
    if (links) *links = st.st_nlink;
    int fd = -1;
    do fd = Ops().Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        err = errno == ENOENT ? 0 : errno;
        return std::nullopt;
    }
    std::string text;
    char buf[16384];
    for (;;) {
        ssize_t n = Ops().Read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            Ops().Close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    Ops().Close(fd);
    return text;
}

// The temporary file of a write, emptied. It is the older backup of the
// write before, written over in place; one that is a second name of some
// other file (the backup, after a replace that failed midway) is let go and
// made anew, so that writing it never touches another file.
int OpenTemporary(const std::string& tmp) {
    int fd = Ops().Open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_nlink <= 1) return fd;
    Ops().Close(fd);
    Ops().Unlink(tmp.c_str());
    return Ops().Open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

// The folder's entries to disk: without it a rename may not survive a power cut.
bool SyncFolder(const std::string& folder) {
    int fd = Ops().Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = Ops().Fsync(fd) == 0;
    int err = errno;
    Ops().Close(fd);
    errno = err;
    return ok;
}
}  // namespace

SaveStore::SaveStore(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
}

std::string SaveStore::PathOf(std::string_view key) const {
    // Every write names three files; joined by hand, as fs::path's `/` would
    // join them, without taking the folder's path apart each time.
    std::string path = folder_;
    if (!path.empty() && path.back() != '/') path += '/';
    path += key;
    path += ".json";
    return path;
}

std::string SaveStore::BackupPathOf(std::string_view key) const {
    return PathOf(key) + ".bak";
}

bool SaveStore::Write(std::string_view key, std::string_view text) {
    return WriteText(key, text, false, nullptr);
}

bool SaveStore::WriteRecord(std::string_view key, const nlohmann::ordered_json& record,
                            bool* unchanged) {
    return WriteRecordText(key, record.dump(2) + "\n", unchanged);
}

bool SaveStore::WriteRecordText(std::string_view key, std::string_view text, bool* unchanged) {
    return WriteText(key, text, true, unchanged);
}

bool SaveStore::WriteText(std::string_view key, std::string_view text, bool whole, bool* unchanged) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string path = PathOf(key);
    std::string tmp = path + ".tmp";
    // The record being replaced: read once, for the backup and to see whether
    // anything changes at all. It is whole JSON when it is byte for byte a
    // text this store made itself; anything else (a file changed behind our
    // back, a text handed in as it was) is parsed to find out.
    nlink_t links = 1;
    const std::optional<std::string> current = ReadFile(path, nullptr, &links);
    auto made = made_.find(key);
    const bool currentWhole = current && made != made_.end() && *current == made->second;
    if (unchanged) *unchanged = false;
    if (unchanged && current && *current == text) {
        *unchanged = true;
        return true;
    }
    if (made != made_.end()) made_.erase(made);
    int fd = OpenTemporary(tmp);
    if (fd < 0) {
        Log::Error("save: cannot create " + tmp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && Ops().Fsync(fd) == 0;
    int err = errno;
    if (Ops().Close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        Log::Error("save: cannot write " + tmp + ": " + std::strerror(err));
        Ops().Unlink(tmp.c_str());
        return false;
    }
    // The new record is safely on disk; only now does the old one step aside.
    if (!Replace(path, tmp, BackupPathOf(key), current, currentWhole, links > 1)) return false;
    if (whole) made_.emplace(std::string(key), std::string(text));
    // Until the folder is synced the rename may be undone by a power cut, so
    // the save is not reported as done (the record in place is still whole).
    if (!SyncFolder(folder_)) {
        Log::Error("save: cannot sync the folder " + folder_ + ": " + std::strerror(errno));
        Changed();
        return false;
    }
    Changed();
    return true;
}

bool SaveStore::Replace(const std::string& path, const std::string& tmp, const std::string& bak,
                        const std::optional<std::string>& current, bool currentWhole,
                        bool currentLinked) {
    // The new record and the one it replaces swap names in one step, and
    // the replaced one, now under the temporary name, swaps names with the
    // backup: the record and the backup are never missing, and the older
    // backup stays as the next write's temporary file, so that steady saving
    // neither makes nor frees a file (in the kernel, most of a new file's
    // cost). Where names cannot be swapped, a second name for the current
    // record goes over the backup first, as the new file goes over the record.
    if (current) {
        if (Ops().Exchange(tmp.c_str(), path.c_str()) == 0) {
            if (!currentWhole && !nlohmann::json::accept(*current)) {
                // Left under the temporary name, to be written over next time.
                Log::Error("save: " + path + " is damaged; keeping the older backup");
            } else if (currentLinked) {
                // The replaced record had a second name: the backup already
                // (a replace that failed after the backup was made). It stays
                // the backup; the temporary name goes.
                Ops().Unlink(tmp.c_str());
            } else if (Ops().Exchange(tmp.c_str(), bak.c_str()) != 0 &&
                       (errno != ENOENT || Ops().Rename(tmp.c_str(), bak.c_str()) != 0)) {
                // The write goes on: the newest record matters more than the backup.
                Log::Error("save: cannot keep a backup as " + bak + ": " + std::strerror(errno));
            }
            return true;
        }
        if (errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            Log::Error("save: cannot replace " + path + ": " + std::strerror(errno));
            Ops().Unlink(tmp.c_str());
            return false;
        }
        KeepBackup(path, bak, *current, currentWhole);
    }
    if (Ops().Rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("save: cannot replace " + path + ": " + std::strerror(errno));
        Ops().Unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool SaveStore::KeepBackup(const std::string& path, const std::string& bak,
                           const std::string& current, bool currentWhole) {
    if (!currentWhole && !nlohmann::json::accept(current)) {
        Log::Error("save: " + path + " is damaged; keeping the older backup");
        return false;
    }
    // A second name for the current file, renamed over the backup: the backup
    // is replaced in one step and costs no copy. Where hard links are not
    // available the text is copied instead.
    std::string staged = bak + ".tmp";
    Ops().Unlink(staged.c_str());
    bool staged_ok = Ops().Link(path.c_str(), staged.c_str()) == 0;
    if (!staged_ok) {
        int fd = Ops().Open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            staged_ok = WriteAll(fd, current) && Ops().Fsync(fd) == 0;
            staged_ok = (Ops().Close(fd) == 0) && staged_ok;
        }
    }
    if (!staged_ok || Ops().Rename(staged.c_str(), bak.c_str()) != 0) {
        // The write goes on: the newest record matters more than the backup.
        Log::Error("save: cannot keep a backup as " + bak + ": " + std::strerror(errno));
        Ops().Unlink(staged.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> SaveStore::Read(std::string_view key, int* error) const {
    return ReadFile(PathOf(key), error);
}

std::optional<std::string> SaveStore::ReadBackup(std::string_view key, int* error) const {
    return ReadFile(BackupPathOf(key), error);
}

bool SaveStore::Exists(std::string_view key) const {
    std::error_code ec;
    return fs::exists(PathOf(key), ec);
}

bool SaveStore::BackupExists(std::string_view key) const {
    std::error_code ec;
    return fs::exists(BackupPathOf(key), ec);
}

std::string SaveStore::MoveAside(std::string_view key) {
    return MoveFileAside(PathOf(key));
}

std::string SaveStore::MoveBackupAside(std::string_view key) {
    return MoveFileAside(BackupPathOf(key));
}

std::string SaveStore::FreeName(const std::string& path, std::string_view tag) const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + "." + std::string(tag) + "-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int i = 1; fs::exists(name, ec); ++i) name = base + "-" + std::to_string(i);
    return name;
}

std::string SaveStore::CopyAside(const std::string& path, std::string_view tag) {
    std::optional<std::string> text = ReadFile(path, nullptr);
    if (!text) return {};
    const std::string copy = FreeName(path, tag);
    int fd = Ops().Open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("save: cannot keep a copy as " + copy + ": " + std::strerror(errno));
        return {};
    }
    bool ok = WriteAll(fd, *text) && Ops().Fsync(fd) == 0;
    ok = Ops().Close(fd) == 0 && ok;
    if (!ok) {
        Log::Error("save: cannot keep a copy as " + copy + ": " + std::strerror(errno));
        Ops().Unlink(copy.c_str());
        return {};
    }
    SyncFolder(folder_);
    Changed();
    return copy;
}

std::string SaveStore::MoveFileAside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    std::string aside = FreeName(path, "broken");
    if (Ops().Rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("save: cannot move " + path + " aside: " + std::strerror(errno));
        return {};
    }
    SyncFolder(folder_);
    Changed();
    return aside;
}

SaveStore& SaveStore::Current() {
    if (!g_current) {
        static SaveStore fallback(DefaultFolder(""));
        g_current = &fallback;
    }
    return *g_current;
}

void SaveStore::SetCurrent(SaveStore* store) {
    g_current = store;
}

std::string SaveStore::DefaultFolder(const std::string& fromFlag) {
    if (!fromFlag.empty()) return fromFlag;
    if (const char* env = std::getenv("VORLUNE_SAVE_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return (fs::path(xdg) / "vorlune").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local/share/vorlune").string();
}

}  // namespace vl
