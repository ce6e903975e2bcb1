#pragma once
// An advisory lock (flock) on a save folder, held while a program plays on it. The
// window and the runner share the per-user folder; two of them on one folder would each
// write their own balances over the other's. The system lets the lock go when the
// process ends, however it ends.
#include <string>

class SaveFolderLock {
public:
    SaveFolderLock() = default;
    ~SaveFolderLock() { release(); }
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Empty on success, else why not: another process holds the folder. A folder whose
    // file system has no locks is played on unlocked (held() false).
    std::string acquire(const std::string& dir);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};
