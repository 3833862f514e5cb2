/*
 * Guards a data folder with a non-blocking exclusive flock on the folder's own descriptor, which
 * stays open for as long as the lock is held.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"

namespace sv {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::string& dir, std::string& why) {
    // An flock belongs to the open descriptor, so a second Acquire of the same folder would
    // otherwise collide with this object's own lock.
    Release();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder, not a file in it: a read-only folder can be locked too.
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        Log::Warning("cannot lock the data folder " + dir + " (" + std::strerror(errno) + ")");
        return true;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    // Saved first, because the close in Release may overwrite errno.
    const int error = errno;
    Release();
    if (error == EWOULDBLOCK) {
        why = "another copy of Stormvale is already using the data folder " + dir +
              "; close it first (or give this one its own --data-dir)";
        return false;
    }
    Log::Warning("cannot lock the data folder " + dir + " (" + std::strerror(error) + ")");
    return true;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a repeated Release harmless.
    fd_ = -1;
}

}  // namespace sv
