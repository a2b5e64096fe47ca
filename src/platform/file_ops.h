#pragma once
// The file system calls the save store makes, behind one replaceable table:
// tests put a table of their own in to fail any one call (EIO, ENOSPC, a
// short write) or to follow which writes reached the disk before a
// simulated power cut. The default passes every call to the system.

#include <sys/types.h>

#include <cstddef>

namespace vl {

class FileOps {
  public:
    virtual ~FileOps() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buf, size_t n);
    virtual ssize_t Write(int fd, const void* buf, size_t n);
    // On a file: its data; on a folder opened with O_DIRECTORY: its entries.
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    // Swaps two existing names in one step; -1 with ENOSYS, EINVAL or
    // EOPNOTSUPP where the system or its file system cannot.
    virtual int Exchange(const char* a, const char* b);
    virtual int Link(const char* from, const char* to);
    virtual int Unlink(const char* path);

    // The table in use; SetCurrent(nullptr) puts the system's back.
    static FileOps& Current();
    static void SetCurrent(FileOps* ops);
};

}  // namespace vl
