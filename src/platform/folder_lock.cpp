/*
 * Takes the folder's lock in the constructor without waiting and gives it back in the destructor;
 * fd_ is set only once everything has succeeded.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vl {

FolderLock::FolderLock(const std::string& folder) {
    std::error_code ec;
    // The error is not read here; a folder that could not be made shows up when open fails.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / "vorlune.lock").string();
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and with it the
    // lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
#ifndef __EMSCRIPTEN__
    // The page has one tab's storage to itself; there is nothing to share.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK ? "another vorlune is using the save folder " + folder
                                      : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
#endif
    fd_ = fd;
}

FolderLock::~FolderLock() {
    // Closing releases the lock; the file itself stays.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vl
