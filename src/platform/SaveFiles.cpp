/*
 * Keeps whole text files under plain names, either in one folder or, when dataDir_ is empty, in
 * the memoryFiles_ map. The public operations check the name before they touch either store. On
 * disk, WriteText fills a temporary file, syncs it, renames it over the old one and syncs the
 * folder, and that order is what makes a save atomic. ReadBounded is the one reading path and
 * stops at the size limit; SetAside moves a file that could not be used out of the way under a
 * name from AsideName.
 */
#include "platform/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace sv {
namespace {

// Reads the global errno, so call it before any other system call can change the value.
std::string ErrnoText() { return std::strerror(errno); }

// One write may take fewer bytes than asked, so it goes on from where the last stopped: if 4 of 10
// bytes go out, the next call starts at offset 4 and asks for 6. EINTR means nothing was written,
// and the same piece is tried again.
bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry list reaches the disk.
bool SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SaveFiles::SaveFiles(std::string dataDir) : dataDir_(std::move(dataDir)) {}

// ".." is refused anywhere in the name, so "a..b" fails too. A zero byte is refused because the C
// calls would end the path there and reach another file.
bool SaveFiles::IsValidName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName.find('/') == std::string_view::npos &&
           fileName.find('\\') == std::string_view::npos && fileName.find("..") == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos;
}

std::string SaveFiles::PathOf(std::string_view fileName) const {
    if (dataDir_.empty() || !IsValidName(fileName)) return {};
    return (fs::path(dataDir_) / std::string(fileName)).string();
}

bool SaveFiles::WriteText(std::string_view fileName, std::string_view text) const {
    if (!IsValidName(fileName)) {
        Log::Error("save file name refused, it must be a plain file name: \"" + std::string(fileName) + "\"");
        return false;
    }
    // Checked ahead of both stores, so the map keeps the limit as well. A text of exactly
    // kMaxFileBytes passes here and in ReadBounded.
    if (text.size() > kMaxFileBytes) {
        Log::Error("could not save " + std::string(fileName) + ": " + std::to_string(text.size()) +
                   " bytes is more than a save file may hold; the previous file is unchanged");
        return false;
    }
    if (dataDir_.empty()) {
        memoryFiles_[std::string(fileName)] = std::string(text);
        return true;
    }
    std::error_code ec;
    // The error is not looked at: if the folder is missing, the open below fails and reports it.
    fs::create_directories(dataDir_, ec);
    const std::string path = PathOf(fileName);
    // The temporary sits in the same folder so the rename stays on one file system and is atomic.
    const std::string temp = path + ".tmp";
    // Builds its log line before the unlink, which could change errno, and returns false so that
    // callers can return its result directly.
    auto fail = [&](const std::string& what) {
        Log::Error("could not save " + path + ": " + what + " (" + ErrnoText() + "); the previous file is unchanged");
        ::unlink(temp.c_str());
        return false;
    };
    // O_TRUNC lets a temporary left by an earlier crash be reused.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp);
    // The sync must precede the rename; otherwise a power cut could leave the new name pointing at
    // data that never reached the disk.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // close may overwrite errno, and the log should give the cause of the failed write.
        const int error = errno;
        ::close(fd);
        errno = error;
        return fail("cannot write " + temp);
    }
    // close can report a write error that was held back until now, so the old file is not replaced
    // before it succeeds.
    if (::close(fd) != 0) return fail("cannot write " + temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the file");
    if (!SyncFolder(dataDir_)) {
        // The new file is in place; only its survival of a power cut is in doubt.
        Log::Warning("saved " + path + " but could not sync its folder (" + ErrnoText() + ")");
    }
    return true;
}

std::optional<std::string> SaveFiles::ReadText(std::string_view fileName) const {
    bool tooLarge = false;
    // Drops the flag, so here a file that is too large looks like a missing one; Load calls
    // ReadBounded itself to tell them apart.
    return ReadBounded(fileName, tooLarge);
}

std::optional<std::string> SaveFiles::ReadBounded(std::string_view fileName, bool& tooLarge) const {
    tooLarge = false;
    if (!IsValidName(fileName)) {
        Log::Error("save file name refused, it must be a plain file name: \"" + std::string(fileName) + "\"");
        return std::nullopt;
    }
    if (dataDir_.empty()) {
        auto it = memoryFiles_.find(fileName);
        if (it == memoryFiles_.end()) return std::nullopt;
        return it->second;  // never larger than the limit: WriteText refuses those
    }
    const std::string path = PathOf(fileName);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal case before the first save, so it is not logged.
        if (errno != ENOENT) Log::Error("cannot read save file " + path + " (" + ErrnoText() + ")");
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Error("cannot read save file " + path + " (" + ErrnoText() + ")");
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each piece, so at most one buffer (16 KiB) beyond the limit is ever held,
        // however large the file is.
        if (text.size() > kMaxFileBytes) {
            ::close(fd);
            tooLarge = true;
            Log::Error("save file " + path + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
                       " MiB, which no save holds; not read");
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

bool SaveFiles::Exists(std::string_view fileName) const {
    if (!IsValidName(fileName)) return false;
    if (dataDir_.empty()) return memoryFiles_.find(fileName) != memoryFiles_.end();
    std::error_code ec;
    // The error_code form does not throw; a failed lookup counts as absent, and so does a folder
    // of that name.
    return fs::is_regular_file(PathOf(fileName), ec);
}

bool SaveFiles::Remove(std::string_view fileName) const {
    if (!IsValidName(fileName)) {
        Log::Error("save file name refused, it must be a plain file name: \"" + std::string(fileName) + "\"");
        return false;
    }
    if (dataDir_.empty()) return memoryFiles_.erase(std::string(fileName)) > 0;
    // Also false when there was no such file, without a log line.
    return ::unlink(PathOf(fileName).c_str()) == 0;
}

void SaveFiles::SetAside(std::string_view fileName, const std::string& why) const {
    if (!IsValidName(fileName)) return;
    if (dataDir_.empty()) {
        // Memory has no place to keep a bad copy, so the text is dropped and the next read finds
        // nothing.
        memoryFiles_.erase(std::string(fileName));
        Log::Warning("save file " + std::string(fileName) + " is unreadable (" + why + "); dropped it");
        return;
    }
    const std::string path = PathOf(fileName);
    const std::string aside = AsideName(path);
    // If this fails the file stays under its own name, and later loads will find it again.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("save file " + path + " is unreadable (" + why + ") and could not be moved aside (" +
                   ErrnoText() + ")");
        return;
    }
    Log::Warning("save file " + path + " is unreadable (" + why + "); kept it as " + aside);
}

std::string SaveFiles::AsideName(const std::string& path) {
    // The wall clock, not the game clock: this names when the damage was found on this machine.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    // The stamp is only good to the second, so a second bad copy within it gets "-2", the next
    // "-3". A name is also taken when a "-wal" file exists beside it.
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace sv
