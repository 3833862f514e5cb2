#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// Read-only text resources under the Resources folder. "Data/guns" finds Data/guns.json
// (or .txt); a path that tries to leave the folder is refused.
class Resources {
public:
    explicit Resources(std::string root);

    std::optional<std::string> ReadText(std::string_view path) const;
    bool Exists(std::string_view path) const;
    // Resource paths (without extension) of the files directly in a folder, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json") const;
    const std::string& root() const { return root_; }
    // The file a resource path resolves to, or empty.
    std::string Resolve(std::string_view path) const;

    // Finds the Resources folder: the explicit one, else beside the executable, else the
    // working directory.
    static std::string Locate(const std::string& explicitDir, const std::string& executablePath);

private:
    std::string root_;
};

}  // namespace sv
