#pragma once
// An advisory lock on a folder (flock on <folder>/vorlune.lock), held as
// long as the object lives. Two processes on one save folder would take
// turns replacing each other's record; the second one is told so instead.
// The lock goes with the process, however it ends.

#include <string>

namespace vl {

class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another process holds the folder (or the lock file cannot
    // be made; error() says which).
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace vl
