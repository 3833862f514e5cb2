#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sv {

class Engine;

// The program: reads the command line, starts the windowed or headless front end and runs
// the frame loop until the game quits.
class App {
public:
    struct Options {
        bool headless = false;
        std::string dataDir;
        std::string resourcesDir;
        std::string scene;
        std::uint64_t seed = 1;
        std::optional<std::int64_t> nowLocalTicks;
        std::string script;
        std::optional<double> maxSeconds;
        std::string screenshot;
        std::string record;  // write the run's input here at exit
        std::string replay;  // play this recorded input back instead of live input
        std::string services;  // the outside services' outcomes for this run (JSON)
        // The window's size; headless, the size of the picture --screenshot writes (the game
        // itself is always the largest 16:9 area inside).
        int windowWidth = 1280;
        int windowHeight = 720;
        bool help = false;
        // Flags the game declares (each takes a value), as given.
        std::map<std::string, std::string> gameFlags;
    };

    // What the game adds: its component types and scenes, and the scene it starts in.
    struct Game {
        std::function<void(Engine&)> registerScenes;
        std::string firstScene;
        // Extra flags the game understands, each with a value, and their lines for --help.
        std::vector<std::string> flags;
        // Extra flags that take no value; they reach applyFlags with the value "1".
        std::vector<std::string> switches;
        std::string flagsUsage;
        // Runs between two logic frames, where scripts act: input fed here is recorded exactly
        // where a replay feeds it back.
        std::function<void(Engine&)> betweenFrames;
        // More fields for the headless exit line, as `"name":value` pairs joined by commas.
        std::function<std::string(Engine&)> reportFields;
        // Checks the shipped Resources the game cannot play without, once its scenes are
        // registered; returns why they are damaged (the run then exits 2 before it starts).
        std::function<std::string(Engine&)> checkResources;
        // Applies the game's flags once the engine exists; may pick the first scene. Returns an
        // error message for bad values (the run then exits 2). A replay adds the key "replay"
        // (no dashes, so no command line can), for parts of the game that would feed input.
        std::function<std::string(Engine&, const std::map<std::string, std::string>&, std::string& scene)> applyFlags;
    };

    // Seconds on a clock that runs with the wall, for the exit line's `real_seconds`; tests
    // give one of their own so the line stays the same from run to run.
    using WallClock = std::function<double()>;

    // Exit status: 0 normal end, 1 a script step failed, a script was cut short by the time
    // limit or a replay ended elsewhere than recorded, 2 bad arguments or unreadable files
    // (a scene or level not in the build, damaged shipped Resources included).
    static int Run(int argc, char** argv, const Game& game, const WallClock& wallClock = {});

    // Parses arguments; on failure returns nothing and sets the one-line message.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error,
                                        const std::vector<std::string>& gameFlags = {},
                                        const std::vector<std::string>& gameSwitches = {});
    static std::string Usage(const std::string& gameUsage = {});
    static std::string DefaultDataDir();
};

}  // namespace sv
