/*
 * Maps relative resource names to files under one root folder, then reads, tests or lists them.
 * ReadText and Exists both go through Resolve, which checks the path before touching the disk;
 * List makes the same check itself. Nothing is cached, so each call sees the folder as it is then.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace sv {
namespace {

// Resource paths are relative and stay inside the folder: no leading slash, no ".." step.
// A path comes from design tables and level files, so it is checked, not trusted.
bool SafeRelative(std::string_view path) {
    // File APIs end a path at a NUL, so the name opened would differ from the name checked.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    // Whole steps are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (const fs::path& part : fs::path(std::string(path))) {
        if (part == "..") return false;
    }
    return true;
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string_view TrimSlashes(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}

}  // namespace

Resources::Resources(std::string root) : root_(std::move(root)) {}

std::string Resources::Resolve(std::string_view path) const {
    if (!SafeRelative(path)) {
        Log::Warning("resource path refused, it must stay inside the Resources folder: \"" + std::string(path) + "\"");
        return {};
    }
    const fs::path base = fs::path(root_) / std::string(path);
    // The exact name wins, then .json, then .txt. The suffix is appended, not swapped: "a.b" is
    // tried as "a.b.json". A directory of that name is passed over.
    for (const char* extension : {"", ".json", ".txt"}) {
        fs::path candidate = base;
        candidate += extension;
        if (IsFile(candidate)) return candidate.string();
    }
    return {};
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
    const std::string file = Resolve(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open is caught here. An empty file sets the fail bit on `text`, not `in`, so it
    // returns an empty string.
    if (!in.good() && !in.eof()) {
        Log::Error("cannot read resource " + file);
        return std::nullopt;
    }
    return text.str();
}

bool Resources::Exists(std::string_view path) const { return !Resolve(path).empty(); }

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> paths;
    folder = TrimSlashes(folder);
    if (!folder.empty() && !SafeRelative(folder)) {
        Log::Warning("resource folder refused, it must stay inside the Resources folder: \"" + std::string(folder) + "\"");
        return paths;
    }
    const fs::path dir = fs::path(root_) / std::string(folder);
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsFile(it->path())) continue;
        std::string name = it->path().filename().string();
        if (!extension.empty()) {
            // "guns.json" becomes "guns"; a file named just ".json" is skipped, as its name would
            // be empty.
            if (name.size() <= extension.size() || !name.ends_with(extension)) continue;
            name.resize(name.size() - extension.size());
        }
        paths.push_back(folder.empty() ? name : std::string(folder) + "/" + name);
    }
    // Directory iteration order is unspecified.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// An explicit folder is returned without checking that it exists; the other two must be
// directories. Empty means none was found.
std::string Resources::Locate(const std::string& explicitDir, const std::string& executablePath) {
    if (!explicitDir.empty()) return explicitDir;
    std::error_code ec;
    const fs::path beside = fs::path(executablePath).parent_path() / "Resources";
    if (!executablePath.empty() && fs::is_directory(beside, ec)) return beside.string();
    if (fs::is_directory("Resources", ec)) return "./Resources";
    return {};
}

}  // namespace sv
