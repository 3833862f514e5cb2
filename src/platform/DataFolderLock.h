#pragma once
#include <string>

namespace sv {

// One copy of the game per data folder: both copies would write balances read at their own
// start, and the later write would take back what the other earned. The lock is the kernel's,
// held on the folder itself for the program's life and let go when the process ends, however
// it ends, so a crash never leaves a stale lock behind.
class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the folder (creating it when needed). False, with a one-line reason, only when
    // another copy holds it; a folder that cannot be opened at all is left to the save code
    // to report, and counts as taken.
    bool Acquire(const std::string& dir, std::string& why);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace sv
