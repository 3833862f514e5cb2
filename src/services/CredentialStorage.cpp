/*
 * Keeps the credentials in a map that is filled from a JSON file once, at construction. After that
 * Get reads only the map, while Set and Delete change the map first and then write the whole of it
 * back through Save.
 */
#include "services/CredentialStorage.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/RecordJson.h"

namespace sv {
namespace {

struct Entry {
    std::string name, value;
    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};
struct Entries {
    std::vector<Entry> entries;
    void Reflect(FieldVisitor& v) { v.Field("entries", entries); }
};

}  // namespace

CredentialStorage::CredentialStorage(std::string dataDir)
    : path_(dataDir.empty() ? std::string() : dataDir + "/credentials.json") {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    Entries read;
    // A truthy result means the text did not parse; the map then stays empty.
    if (RecordJson::FromJson(text.str(), read)) {
        Log::Error("credentials: the stored credentials do not read; the player logs in again");
        return;
    }
    // If the file holds a name twice, the later entry wins.
    for (Entry& e : read.entries) values_[e.name] = e.value;
}

std::optional<std::string> CredentialStorage::Get(std::string_view name) const {
    // The map compares with std::less<>, so a string_view is looked up without building a string.
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void CredentialStorage::Set(std::string_view name, std::string_view value) {
    values_[std::string(name)] = std::string(value);
    Save();
}

void CredentialStorage::Delete(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

void CredentialStorage::Save() const {
    if (path_.empty()) return;
    Entries all;
    for (const auto& [name, value] : values_) all.entries.push_back({name, value});
    const std::string temporary = path_ + ".tmp";
    namespace fs = std::filesystem;
    std::error_code ec;
    {
        // Made unreadable to others before anything is written into it.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        out << RecordJson::ToJson(all);
        if (!out) {
            Log::Error("credentials: cannot write the credential file");
            // The old file is still in place here, and the new value lives on in memory.
            return;
        }
    }
    // The block above has closed the stream, so the buffered text is written out before the rename
    // puts the new file in place of the old one.
    fs::rename(temporary, path_, ec);
    if (ec) Log::Error("credentials: cannot replace the credential file");
}

}  // namespace sv
