#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace sv {

// A run's input, frame by frame, with what it takes to start the run again the same way: the
// seed, the clock, the scene and the game's flags. Played back into the same build and the same
// Resources it reaches the same state; the file says which build and Resources it was made
// with, and a file that does not fit, or was edited, is refused with a one-line reason.
//
// The text is line based, so a replay attached to a bug report can be read and diffed:
//   stormvale-replay 1          format version
//   content 1f0c...             hash of every file under Resources
//   scene Sandbox / seed 7 / now - / flag --level 1 / data fresh
//   frames 900 / exit 0 / hash 50967d1ad6aaa9c3
//   <frame> <event> ...         one change of input per line, only on frames that had one
//   check 9a1b...               hash of every line above
class InputReplay {
public:
    static constexpr int kFormatVersion = 1;
    // Longest run and most events a file may hold; more is a damaged or hostile file.
    static constexpr std::uint64_t kMostFrames = 60ull * 60 * 60 * 6;
    static constexpr std::size_t kMostEvents = 4'000'000;

    struct Entry {
        std::uint64_t frame = 0;  // frames stepped before the change was fed in
        InputEvent event;
    };

    std::string content;  // ContentHash of the Resources folder it was recorded with
    std::string scene;
    std::uint64_t seed = 1;
    std::optional<std::int64_t> nowLocalTicks;
    std::map<std::string, std::string> flags;
    bool freshData = true;  // the run started from an empty data folder
    std::uint64_t frames = 0;
    int exitCode = 0;
    std::string stateHash;
    std::vector<Entry> entries;  // in frame order

    void Record(std::uint64_t frame, const InputEvent& e);
    // Feeds every change of `frame` into the input, from `cursor` on; returns the new cursor.
    std::size_t Apply(std::uint64_t frame, std::size_t cursor, Input& input) const;

    std::string ToText() const;
    static std::optional<InputReplay> FromText(const std::string& text, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
    static std::optional<InputReplay> Load(const std::string& path, std::string& error);

    // FNV-1a over the relative paths and bytes of every file under a folder, in path order.
    static std::string ContentHash(const std::string& folder);
};

}  // namespace sv
