#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RecordJson.h"

namespace sv {

// Record objects stored as JSON files under a name in the data folder. Writes are atomic
// (temporary file, fsync, rename): a crash leaves the old file or the new one, never half.
// A file name is a plain name: one with a path separator or ".." is refused with a log line.
// With an empty data folder the files live in memory for the run (tests, tools).
class SaveFiles {
public:
    // No record file comes near this; a larger one is damage, and is not read into memory.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;

    explicit SaveFiles(std::string dataDir);

    // Writes the text atomically; false (with a log line) when the disk refuses, or when the
    // text is larger than kMaxFileBytes (the previous file is kept rather than replaced by
    // one that could not be read back).
    bool WriteText(std::string_view fileName, std::string_view text) const;
    // Absent when the file is missing, or (with a log line) larger than kMaxFileBytes.
    std::optional<std::string> ReadText(std::string_view fileName) const;

    template <Reflectable T>
    bool Save(std::string_view fileName, T& record) const {
        return WriteText(fileName, RecordJson::ToJson(record));
    }
    // Absent when the file is missing or corrupt; a corrupt file is moved aside
    // (<name>.corrupt-<timestamp>) so the only copy is never overwritten.
    template <Reflectable T>
    bool Load(std::string_view fileName, T& record) const {
        bool tooLarge = false;
        auto text = ReadBounded(fileName, tooLarge);
        if (tooLarge) SetAside(fileName, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        if (!text) return false;
        T fresh{};
        if (auto error = RecordJson::FromJson(*text, fresh)) {
            SetAside(fileName, *error);
            return false;
        }
        record = std::move(fresh);
        return true;
    }
    bool Exists(std::string_view fileName) const;
    bool Remove(std::string_view fileName) const;
    // Moves an unreadable file to <name>.corrupt-<timestamp>, with a log line giving why.
    void SetAside(std::string_view fileName, const std::string& why) const;
    // Where the file lives; empty for a refused name or a memory-only folder.
    std::string PathOf(std::string_view fileName) const;
    const std::string& dataDir() const { return dataDir_; }

    static bool IsValidName(std::string_view fileName);
    // A name beside `path` for keeping a bad file aside, <path>.corrupt-<local timestamp>,
    // that no existing file has, so an earlier bad copy is never replaced.
    static std::string AsideName(const std::string& path);

private:
    // ReadText, telling a file too large to read from a missing one.
    std::optional<std::string> ReadBounded(std::string_view fileName, bool& tooLarge) const;

    std::string dataDir_;
    // The files of a memory-only folder.
    mutable std::map<std::string, std::string, std::less<>> memoryFiles_;
};

}  // namespace sv
