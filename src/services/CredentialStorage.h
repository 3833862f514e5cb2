#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// The platform's protected credential storage, stood in for by a file only its owner can read
// (credentials.json in the data folder), apart from the plain preference store, which a player
// or a backup tool may read and edit. An empty folder keeps the values in memory.
class CredentialStorage {
public:
    explicit CredentialStorage(std::string dataDir);

    std::optional<std::string> Get(std::string_view name) const;
    void Set(std::string_view name, std::string_view value);
    void Delete(std::string_view name);

private:
    void Save() const;
    std::string path_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace sv
