/*
 * Passes file calls straight to the system, with errno left for the caller, and holds the
 * process-wide pointer that selects the table in use.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <cerrno>
#include <stdio.h>
#include <unistd.h>

namespace vl {

namespace {
FileOps* g_current = nullptr;
}  // namespace

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Read(int fd, void* buf, size_t n) { return ::read(fd, buf, n); }
ssize_t FileOps::Write(int fd, const void* buf, size_t n) { return ::write(fd, buf, n); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::Exchange(const char* a, const char* b) {
#if defined(RENAME_EXCHANGE) && !defined(__EMSCRIPTEN__)
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
#else
    (void)a;
    (void)b;
    // Fails as a system call that does not exist would, so callers can handle both cases alike.
    errno = ENOSYS;
    return -1;
#endif
}
int FileOps::Link(const char* from, const char* to) { return ::link(from, to); }
int FileOps::Unlink(const char* path) { return ::unlink(path); }

FileOps& FileOps::Current() {
    static FileOps system;
    return g_current ? *g_current : system;
}

// The table is not owned: it must outlive its use here, and the pointer is set without locking.
void FileOps::SetCurrent(FileOps* ops) { g_current = ops; }

}  // namespace vl
