#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/RecordJson.h"

namespace sv {

// Record objects stored as JSON files under a name in the data folder. Writes are atomic
// (temporary file, fsync, rename): a crash leaves the old file or the new one, never half.
class SaveFiles {
public:
    explicit SaveFiles(std::string dataDir);

    // Writes the text atomically; false (with a log line) when the disk refuses.
    bool WriteText(std::string_view fileName, std::string_view text) const;
    // Absent when the file is missing.
    std::optional<std::string> ReadText(std::string_view fileName) const;

    template <Reflectable T>
    bool Save(std::string_view fileName, T& record) const {
        return WriteText(fileName, RecordJson::ToJson(record));
    }
    // Absent when the file is missing or corrupt; a corrupt file is moved aside
    // (<name>.corrupt-<timestamp>) so the only copy is never overwritten.
    template <Reflectable T>
    bool Load(std::string_view fileName, T& record) const {
        auto text = ReadText(fileName);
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
    void SetAside(std::string_view fileName, const std::string& why) const;
    std::string PathOf(std::string_view fileName) const;

private:
    std::string dataDir_;
};

}  // namespace sv
