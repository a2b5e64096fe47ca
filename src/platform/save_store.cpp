#include "platform/save_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace vl {

namespace fs = std::filesystem;

namespace {
SaveStore* g_current = nullptr;

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

SaveStore::SaveStore(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
}

std::string SaveStore::PathOf(std::string_view key) const {
    return (fs::path(folder_) / (std::string(key) + ".json")).string();
}

std::string SaveStore::BackupPathOf(std::string_view key) const {
    return PathOf(key) + ".bak";
}

bool SaveStore::Write(std::string_view key, std::string_view text) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string path = PathOf(key);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("save: cannot create " + tmp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        Log::Error("save: cannot write " + tmp + ": " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    // The new record is safely on disk; only now does the old one step aside.
    KeepBackup(path, BackupPathOf(key));
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("save: cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(folder_);
    Changed();
    return true;
}

bool SaveStore::KeepBackup(const std::string& path, const std::string& bak) {
    auto current = ReadFile(path);
    if (!current) return false;  // first write: nothing to keep
    if (!nlohmann::json::accept(*current)) {
        Log::Error("save: " + path + " is damaged; keeping the older backup");
        return false;
    }
    // A second name for the current file, renamed over the backup: the backup
    // is replaced in one step and costs no copy. Where hard links are not
    // available the text is copied instead.
    std::string staged = bak + ".tmp";
    ::unlink(staged.c_str());
    bool staged_ok = ::link(path.c_str(), staged.c_str()) == 0;
    if (!staged_ok) {
        int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            staged_ok = WriteAll(fd, *current) && ::fsync(fd) == 0;
            staged_ok = (::close(fd) == 0) && staged_ok;
        }
    }
    if (!staged_ok || ::rename(staged.c_str(), bak.c_str()) != 0) {
        // The write goes on: the newest record matters more than the backup.
        Log::Error("save: cannot keep a backup as " + bak + ": " + std::strerror(errno));
        ::unlink(staged.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> SaveStore::Read(std::string_view key) const {
    return ReadFile(PathOf(key));
}

std::optional<std::string> SaveStore::ReadBackup(std::string_view key) const {
    return ReadFile(BackupPathOf(key));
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
    std::optional<std::string> text = ReadFile(path);
    if (!text) return {};
    const std::string copy = FreeName(path, tag);
    int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("save: cannot keep a copy as " + copy + ": " + std::strerror(errno));
        return {};
    }
    bool ok = WriteAll(fd, *text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        Log::Error("save: cannot keep a copy as " + copy + ": " + std::strerror(errno));
        ::unlink(copy.c_str());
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
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("save: cannot move " + path + " aside: " + ec.message());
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
