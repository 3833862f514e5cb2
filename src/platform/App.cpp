/*
 * Turns a command line into one run of the game and an exit status. Options, the Resources folder,
 * a replay or script file and the data folder lock are checked first, and SDL and the engine start
 * only after them. The windowed and headless loops differ in how they gather input and pace time,
 * but both advance the game through Frame, sharing a RunState that points at the engine, the
 * script driver and the recording or replay. Events are stamped with the frame count before a step
 * and fed back at that count, and the closing state hash tells whether a replay matched.
 */
#include "platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/AutomationDriver.h"
#include "platform/DataFolderLock.h"
#include "platform/DeviceInput.h"
#include "platform/Engine.h"
#include "platform/InputReplay.h"
#include "platform/Log.h"
#include "platform/GameWindow.h"
#include "platform/FrameHold.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"

namespace sv {
namespace {

// Headless runs without a time limit stop after this many game seconds, so a forgotten
// quit step cannot hang a test.
constexpr double kHeadlessDefaultSeconds = 600.0;

// A year of game time: longer runs are typing mistakes, and the limit keeps sums finite.
constexpr double kMostSeconds = 365.0 * 24 * 3600;

// The whole text must be one finite number. strtod skips leading spaces by itself, so they are
// refused first; the end pointer then catches trailing text such as "5s", and isfinite catches
// "inf", "nan" and values like 1e999 that overflow.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Decimal digits only (no sign, no spaces), within [lo, hi]; false for anything else,
// a number too large for 64 bits included.
bool ParseWhole(std::string_view text, std::uint64_t lo, std::uint64_t hi, std::uint64_t& out) {
    // from_chars would take a minus sign only for signed types, but it also stops quietly at the
    // first non-digit, so the text is checked as a whole beforehand. Leading zeros pass: "007"
    // gives 7. The output is written only on success.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// What Frame and the two loops share. The pointers are borrowed from Run, which keeps their
// targets alive for the whole loop; a null driver means no script. Recording and replay are never
// both set, because Parse refuses the two options together.
struct RunState {
    Engine& engine;
    AutomationDriver* driver;
    const App::Options& options;
    int failureCode = 0;
    // Recording: every change of input and of focus, by frame. Replaying: the same, fed back.
    InputReplay* recording = nullptr;
    const InputReplay* replay = nullptr;
    // Index of the first replay entry not yet used. It only moves forward, so the entries have to
    // be in frame order.
    std::size_t replayCursor = 0;
    std::function<void(Engine&)> betweenFrames{};
};

// The window's focus pauses the game, so a recording keeps it as an input of its own.
void SetFocusPaused(RunState& run, bool paused) {
    // The window loop calls this during a replay too, so the check belongs here: a viewer
    // switching windows must not pause a run that was recorded without that pause.
    if (run.replay) return;  // a replay takes focus changes from its file
    if (run.recording) {
        // The event carries the frame count before the next Step, the same count at which Frame
        // looks it up in a replay, so the pause falls on the same frame both times.
        InputEvent e{InputEvent::Type::AppPause};
        e.down = paused;
        run.recording->Record(run.engine.world().time().frameCount, e);
    }
    run.engine.SetApplicationPaused(paused);
}

// Prints the driver's failure once on stderr and once in the log. The log's own echo to stderr is
// off in between, or the message would appear there twice. The status becomes 1, which Run keeps
// even when the game asks to quit with another code.
void ScriptFailed(RunState& run) {
    std::fprintf(stderr, "%s\n", run.driver->failure().c_str());
    Log::SetStderrEnabled(false);
    Log::Error(run.driver->failure());
    Log::SetStderrEnabled(true);
    run.failureCode = 1;
}

// Uses %g so that limits read naturally in messages: 600 gives "600" and 0.5 gives "0.5", without
// trailing zeros.
std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// One logic frame shared by both front ends. Returns false when the run should end.
bool Frame(RunState& run, double maxSeconds) {
    Engine& engine = run.engine;
    if (run.replay) {
        const std::uint64_t frame = engine.world().time().frameCount;
        // Checked before stepping as well as after, so a recording of zero frames runs nothing.
        // With 3 recorded frames, a count of 2 still steps and a count of 3 ends the run.
        if (frame >= run.replay->frames) return false;
        const auto& entries = run.replay->entries;
        // Takes the entries due at this frame, in their recorded order. Entries stamped earlier
        // than the current count are passed over without being applied, so they cannot block the
        // ones behind them.
        while (run.replayCursor < entries.size() && entries[run.replayCursor].frame <= frame) {
            const InputEvent& e = entries[run.replayCursor].event;
            if (entries[run.replayCursor].frame == frame) {
                // Focus changes are no device input, so they go to the engine, as SetFocusPaused
                // does in a live run; the rest goes to the input state.
                if (e.type == InputEvent::Type::AppPause) engine.SetApplicationPaused(e.down);
                else engine.input().Apply(e);
            }
            ++run.replayCursor;
        }
    }
    // Input has to be in place before this call: both loops poll their devices first, and replay
    // entries were applied just above.
    engine.Step();
    // This frame's input edges are spent; what the script does next belongs to the next frame.
    engine.input().BeginFrame();
    // The script acts after the step, so it sees the finished frame. A driver that has finished is
    // no longer ticked, and a failed step ends the run at once.
    if (run.driver && run.driver->status() == AutomationDriver::Status::Running) {
        if (run.driver->Tick(engine) == AutomationDriver::Status::Failed) {
            ScriptFailed(run);
            return false;
        }
    }
    if (run.betweenFrames) run.betweenFrames(engine);
    // Asked after the script and the game's hook have run, so a quit that either of them requests
    // takes effect on this frame.
    if (engine.quitRequested()) return false;
    const GameTime& t = engine.world().time();
    // A replay ends by its frame count alone and never reaches the time limits below.
    if (run.replay) return t.frameCount < run.replay->frames;
    // A game frozen at time scale 0 still ends: real time may run to four times the limit.
    if (t.time >= maxSeconds - 1e-9 || t.unscaledTime >= maxSeconds * 4.0 + 60.0) {
        // A script cut short did not show what it was written to show.
        if (run.driver && run.driver->status() == AutomationDriver::Status::Running) {
            // Abandon comes first because ScriptFailed prints the failure text that it leaves in
            // the driver.
            run.driver->Abandon("still waiting when the time limit of " + FormatSeconds(maxSeconds) +
                                " s ended the run");
            ScriptFailed(run);
        }
        return false;
    }
    return true;
}

// Runs frames back to back with no waiting, so game time is not tied to real time. It ends when
// Frame says so or when the script has no steps left.
int RunHeadless(RunState& run, double maxSeconds) {
    // Only a script's keys and its virtual pad reach a headless run (SDL's events are started
    // for such scripts alone).
    DeviceInput devices(true);
    // Run starts SDL's events here only for a script that uses devices. During a replay they stay
    // unread, because the file already holds the input.
    const bool events = SDL_WasInit(SDL_INIT_EVENTS) != 0 && !run.replay;
    while (true) {
        if (events) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) devices.Handle(e, run.engine.input());
            devices.ReadPad(run.engine.input());
        }
        if (!Frame(run, maxSeconds)) break;
        // A script that ran out of steps without quitting ends a headless run.
        if (run.driver && run.driver->status() == AutomationDriver::Status::Finished) break;
    }
    return run.failureCode;
}

// A rectangle inside the window, measured from the top left corner. The defaults of 1 keep the
// size from being zero.
struct Letterbox {
    int x = 0, y = 0, w = 1, h = 1;
};

// The largest 16:9 area centred in a w x h window.
Letterbox FitGameArea(int w, int h) {
    // The lower limits of 16 and 9 keep both sides above zero even for a window reported as 0 x 0,
    // so the scale derived from the height can be divided by.
    Letterbox b;
    w = std::max(w, 16);
    h = std::max(h, 9);
    // Cross-multiplying compares w/h with 16/9 without rounding. 2560x1080 gives 23040 > 17280, so
    // the height is kept, the width becomes 1920 and x is 320. 1920x1200 gives 17280 against
    // 19200, so the width is kept, the height becomes 1080 and y is 60.
    if (static_cast<long long>(w) * 9 > static_cast<long long>(h) * 16) {
        b.h = h;
        b.w = static_cast<int>(static_cast<long long>(h) * 16 / 9);
    } else {
        b.w = w;
        b.h = static_cast<int>(static_cast<long long>(w) * 9 / 16);
    }
    b.x = (w - b.w) / 2;
    b.y = (h - b.h) / 2;
    return b;
}

// Plays in a window, with logic in fixed steps and drawing once per pass. Real time gathers in an
// accumulator, from which whole steps are taken. Returns 2 if the window cannot open, otherwise
// the script's failure code or 0.
int RunWindowed(RunState& run, double maxSeconds) {
    Engine& engine = run.engine;
    GameWindow gameWindow;
    std::string error;
    if (!gameWindow.Open("Stormvale", run.options.windowWidth, run.options.windowHeight, true, true, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    SDL_Window* window = gameWindow.window();
    SDL_Renderer* presenter = gameWindow.renderer();
    DeviceInput devices(false);

    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double accumulator = 0.0;
    FrameHold hold;
    // The hold is a local of this function, so its registration must be withdrawn before
    // returning, as is done after the loop; otherwise the services would keep a reference to a
    // dead object.
    engine.world().services().Register<FrameHold>(hold, ServiceLifetime::Program);
    bool running = true;
    while (running) {
        // The game is drawn at 16:9 inside the window, with bars on the long side: what the
        // camera shows (and so what enemies count as on screen) must not depend on the window,
        // or a run would play differently here than headless.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(presenter, &outW, &outH);
        const Letterbox box = FitGameArea(outW, outH);
        const int w = box.w, h = box.h;
        // The box above is in output pixels, for drawing, while SDL reports mouse positions in
        // window units. On high-density screens the two differ, so pointer positions need a second
        // box fitted to the window size.
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window, &winW, &winH);
        const Letterbox winBox = FitGameArea(winW, winH);
        float scale = static_cast<float>(winBox.h) / Input::kCanvasHeight;
        // SDL counts y downwards from the top, the canvas upwards from the bottom of the game
        // area. In a 1280x720 window the point (0, 720) becomes (0, 0), and a point on the top
        // edge gets the full canvas height. Points in the side bars fall outside the canvas; a
        // left bar gives a negative x.
        auto toCanvas = [&](float x, float y) {
            return Vec2{(x - static_cast<float>(winBox.x)) / scale,
                        (static_cast<float>(winBox.y + winBox.h) - y) / scale};
        };

        Uint64 now = SDL_GetPerformanceCounter();
        accumulator += hold.Absorb(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        // After a stall, catch up a little and drop the rest rather than spiral.
        if (accumulator > 0.25) accumulator = 0.25;

        SDL_Event e;
        // The queue is drained before the steps below, so the next logic frame sees the latest
        // input. Closing the window and focus changes are handled ahead of the replay check, which
        // lets a viewer close a replay.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocusPaused(run, true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocusPaused(run, false);
                    break;
                default: break;
            }
            // A replay is watched, not played: live input would change what it shows.
            if (run.replay) continue;
            devices.Handle(e, engine.input());
            switch (e.type) {
                case SDL_MOUSEBUTTONDOWN:
                    // SDL also reports touches as mouse events under this id. They are ignored
                    // here and in the two cases below, because the finger events already deliver
                    // the same touch.
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        engine.input().TouchDown(0, toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        engine.input().TouchMove(0, toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        engine.input().TouchUp(0, toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger positions come as fractions of the window from 0 to 1, so they are
                    // scaled to window units before the conversion: 0.5 in a window 1280 wide is
                    // 640.
                    Vec2 p = toCanvas(e.tfinger.x * static_cast<float>(winW), e.tfinger.y * static_cast<float>(winH));
                    // Touch 0 belongs to the mouse. Keeping the low 16 bits and adding 1 puts
                    // fingers in the range 1 to 65536, so a finger never takes the mouse's number.
                    int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
                    if (e.type == SDL_FINGERDOWN) engine.input().TouchDown(id, p);
                    else if (e.type == SDL_FINGERMOTION) engine.input().TouchMove(id, p);
                    else engine.input().TouchUp(id, p);
                    break;
                }
                default: break;
            }
        }
        if (!run.replay) devices.ReadPad(engine.input());

        int steps = 0;
        // At most four logic frames run per drawn one, so slow logic cannot keep the window from
        // drawing and reading events. Time that is left stays in the accumulator for the next
        // pass.
        while (running && accumulator >= GameTime::kStep && steps < 4) {
            accumulator -= GameTime::kStep;
            ++steps;
            // Ending here leaves the step loop but still lets the pass draw, so the last frame is
            // shown before the window closes.
            if (!Frame(run, maxSeconds)) running = false;
        }

        gameWindow.Draw(engine.renderer(), engine.world(), box.x, box.y, w, h);
        // With no step due, a short sleep keeps the loop from taking a whole processor core while
        // it waits.
        if (steps == 0) SDL_Delay(1);
    }
    engine.world().services().Unregister<FrameHold>(hold);
    // Later frames (a screenshot at exit) are drawn by the software renderer at the same size.
    gameWindow.Close(&engine.renderer());
    return run.failureCode;
}

std::string JsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// A variable that is set but empty counts as unset; otherwise the folder would land at the root of
// the disk. With neither variable, the folder is relative to where the program was started.
std::string App::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/stormvale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/stormvale";
    return "stormvale-data";
}

// The game's own option lines go between the general ones and the exit statuses. They must bring
// their own line ends, as none are added here.
std::string App::Usage(const std::string& gameUsage) {
    return "usage: stormvale [options]\n"
           "  --headless           no window or audio; the game runs as fast as it can\n"
           "  --data-dir DIR       where saves live (default $XDG_DATA_HOME/stormvale or ~/.local/share/stormvale)\n"
           "  --resources DIR      the Resources folder (default: beside the program)\n"
           "  --scene NAME|INDEX   start in this scene\n"
           "  --seed N             seed for everything random (default 1)\n"
           "  --now ISO-TIME       start the clock at this local time, e.g. 2027-01-05T10:00:00\n"
           "  --script FILE        run an automation script\n"
           "  --max-seconds T      stop after T game seconds\n"
           "  --screenshot FILE    write a PNG of the last frame at exit\n"
           "  --window WxH         window size (default 1280x720); headless, the screenshots' size\n"
           "  --record FILE        write the run's input, seed and start options to FILE at exit\n"
           "  --replay FILE        play a recorded run back (with or without a window) and check it ends the same\n"
           "  --services FILE      the outside services' outcomes for this run (JSON; a replay of such a\n"
           "                       run needs the same file again); without it every service succeeds\n"
           "  --help               this text\n" +
           gameUsage +
           "Exit status: 0 normal end, 1 a script step failed or a replay ended elsewhere than recorded,\n"
           "2 bad arguments or unreadable files.\n";
}

// Reads the arguments from left to right and stops at the first bad one, returning nothing and
// leaving the reason in error. A repeated option simply overwrites the earlier value. The game's
// names are tried after the built-in ones, so a built-in option wins over a game flag of the same
// name.
std::optional<App::Options> App::Parse(const std::vector<std::string>& args, std::string& error,
                                       const std::vector<std::string>& gameFlags,
                                       const std::vector<std::string>& gameSwitches) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving i on here makes the loop skip the value. The next argument is taken whatever
            // it looks like: "--scene --headless" asks for a scene called "--headless".
            out = args[++i];
            return true;
        };
        // An empty path would quietly mean the default one (for --data-dir, the player's own save).
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) error = a + " needs a path, not an empty text";
            return !out.empty();
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") { if (!path(o.dataDir)) return std::nullopt; }
        else if (a == "--resources") { if (!path(o.resourcesDir)) return std::nullopt; }
        else if (a == "--script") { if (!path(o.script)) return std::nullopt; }
        else if (a == "--screenshot") { if (!path(o.screenshot)) return std::nullopt; }
        else if (a == "--record") { if (!path(o.record)) return std::nullopt; }
        else if (a == "--replay") { if (!path(o.replay)) return std::nullopt; }
        else if (a == "--services") { if (!path(o.services)) return std::nullopt; }
        else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            // A number is a build index: it must name one, however many digits it has.
            const int last = static_cast<int>(SceneManager::BuildOrder().size()) - 1;
            if (o.scene.empty()) {
                error = "--scene needs a scene name or a build index";
                return std::nullopt;
            }
            // Only text made wholly of digits counts as an index. "-1" or "2b" is taken as a scene
            // name and is looked up when the scene loads.
            if (o.scene.find_first_not_of("0123456789") == std::string::npos) {
                std::uint64_t index = 0;
                if (!ParseWhole(o.scene, 0, static_cast<std::uint64_t>(last), index)) {
                    error = "--scene needs a build index from 0 to " + std::to_string(last) + ", not " + o.scene;
                    return std::nullopt;
                }
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t seed = 0;
            if (!ParseWhole(v, 0, std::numeric_limits<std::uint64_t>::max(), seed)) {
                error = "--seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            auto ticks = Clock::ParseIso(v);
            if (!ticks) {
                error = "--now needs a local time like 2027-01-05T10:00:00, not \"" + v + "\"";
                return std::nullopt;
            }
            o.nowLocalTicks = *ticks;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find_first_of("xX");
            std::uint64_t w = 0, h = 0;
            // The missing-x test must come first, since the substr calls depend on a valid
            // position. A second x, as in "1920x1080x2", ends up in the height part and is refused
            // there as a non-digit.
            if (x == std::string::npos || !ParseWhole(v.substr(0, x), 320, 7680, w) ||
                !ParseWhole(v.substr(x + 1), 180, 4320, h)) {
                error = "--window needs a size like 1920x1080 (320x180 to 7680x4320), not \"" + v + "\"";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--max-seconds") {
            if (!value(v)) return std::nullopt;
            double seconds = 0;
            if (!ParseNumber(v, seconds) || seconds < 0 || seconds > kMostSeconds) {
                error = "--max-seconds needs a number of seconds from 0 to " + std::to_string(kMostSeconds) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            o.maxSeconds = seconds;
        } else if (std::find(gameSwitches.begin(), gameSwitches.end(), a) != gameSwitches.end()) {
            // A switch takes no value and is stored as "1"; the replay check in Run expects
            // exactly that text for a switch.
            o.gameFlags[a] = "1";
        } else if (std::find(gameFlags.begin(), gameFlags.end(), a) != gameFlags.end()) {
            if (!value(v)) return std::nullopt;
            o.gameFlags[a] = v;
        } else {
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    if (!o.replay.empty()) {
        // The file says how the run started; the command line may only choose how to watch it.
        if (!o.record.empty() || !o.script.empty() || !o.scene.empty() || !o.gameFlags.empty() || o.seed != 1 ||
            o.nowLocalTicks || o.maxSeconds) {
            error = "--replay takes the scene, seed, clock, flags and length from its file; give it only with "
                    "--headless, --data-dir, --resources or --screenshot";
            return std::nullopt;
        }
    }
    return o;
}

// Carries out the run from arguments to exit status. Each check that fails before the loop prints
// its reason and returns 2.
int App::Run(int argc, char** argv, const Game& game, const WallClock& wallClock) {
    // The fallback clock is steady, so a change of the system time cannot distort the measured
    // span. Only the difference between two readings is used, so it does not matter where the
    // clock starts counting.
    const WallClock wall = wallClock ? wallClock : [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = Parse(args, error, game.flags, game.switches);
    if (!parsed) {
        std::fprintf(stderr, "stormvale: %s\n", error.c_str());
        return 2;
    }
    Options options = *parsed;
    // Answered before any folder is looked for, so the help text is available even without
    // Resources. The other arguments must still parse.
    if (options.help) {
        std::fputs(Usage(game.flagsUsage).c_str(), stdout);
        return 0;
    }

    std::string resources = Resources::Locate(options.resourcesDir, argc > 0 ? argv[0] : "");
    if (resources.empty() || !std::filesystem::is_directory(resources)) {
        std::fprintf(stderr, "stormvale: no Resources folder found%s\n",
                     options.resourcesDir.empty() ? " (use --resources DIR)" : (" at " + options.resourcesDir).c_str());
        return 2;
    }

    std::optional<InputReplay> replay;
    std::filesystem::path scratchData;  // a replay's own data folder, removed at the end
    if (!options.replay.empty()) {
        replay = InputReplay::Load(options.replay, error);
        if (!replay) {
            std::fprintf(stderr, "stormvale: %s\n", error.c_str());
            return 2;
        }
        // The recorded input only leads to the same end with the same levels and tables, so a
        // different content hash stops the replay before anything starts.
        if (replay->content != InputReplay::ContentHash(resources)) {
            std::fprintf(stderr,
                         "stormvale: %s was recorded with other Resources (levels, tables or templates have changed "
                         "since); it cannot be played back with this build\n",
                         options.replay.c_str());
            return 2;
        }
        // From here on the file's values stand in for command line options, and the rest of Run
        // starts the replay through the same code as a normal run.
        options.scene = replay->scene;
        options.seed = replay->seed;
        options.nowLocalTicks = replay->nowLocalTicks;
        // The seal proves the file is whole, not that this build made it: a flag the game does
        // not know would be dropped silently and the run would start differently.
        for (const auto& [name, value] : replay->flags) {
            const bool isSwitch = std::find(game.switches.begin(), game.switches.end(), name) != game.switches.end();
            const bool isFlag = std::find(game.flags.begin(), game.flags.end(), name) != game.flags.end();
            if ((!isSwitch && !isFlag) || (isSwitch && value != "1")) {
                std::fprintf(stderr, "stormvale: %s was recorded with the flag %s %s, which this build does not take\n",
                             options.replay.c_str(), name.c_str(), value.c_str());
                return 2;
            }
        }
        options.gameFlags = replay->flags;
        if (options.dataDir.empty()) {
            // Never into the player's own save: a replay starts from what its recording started from.
            std::error_code ec;
            auto base = std::filesystem::temp_directory_path(ec);
            for (int i = 0; i < 1000 && scratchData.empty(); ++i) {
                auto candidate = base / ("stormvale-replay-" + std::to_string(::getpid()) + "-" + std::to_string(i));
                // create_directory returns false for a folder that already exists, and the loop
                // then tries the next number. The folder chosen is therefore new and empty, as in
                // stormvale-replay-4321-0 for process 4321.
                if (std::filesystem::create_directory(candidate, ec)) scratchData = candidate;
            }
            if (scratchData.empty()) {
                std::fprintf(stderr, "stormvale: cannot make a scratch data folder for the replay\n");
                return 2;
            }
            options.dataDir = scratchData.string();
        }
        if (!replay->freshData) {
            std::fprintf(stderr, "stormvale: note: this run was recorded over an existing save, which the replay "
                                 "does not carry; it may end differently\n");
        }
    }
    InputReplay recording;
    // The scene and the clock are filled in later, once the game's flags have been applied and the
    // engine's clock exists.
    if (!options.record.empty()) {
        recording.content = InputReplay::ContentHash(resources);
        recording.seed = options.seed;
        recording.flags = options.gameFlags;
        std::error_code ec;
        const std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
        // Has to be read before the lock and the engine get to work in that folder, since anything
        // they write would make a fresh one look used. A folder that does not exist counts as
        // fresh.
        recording.freshData = !std::filesystem::exists(dir, ec) || std::filesystem::is_empty(dir, ec);
    }

    std::unique_ptr<AutomationDriver> driver;
    if (!options.script.empty()) {
        // The script is read before the lock, SDL and the engine, so a bad file ends the run
        // without opening the save.
        driver = AutomationDriver::FromFile(options.script, error);
        if (!driver) {
            std::fprintf(stderr, "stormvale: %s\n", error.c_str());
            return 2;
        }
    }

    // Held until Run returns, after the engine has closed the save.
    DataFolderLock folderLock;
    if (std::string why; !folderLock.Acquire(options.dataDir.empty() ? DefaultDataDir() : options.dataDir, why)) {
        std::fprintf(stderr, "stormvale: %s\n", why.c_str());
        // SDL allows this call before SDL_Init. A player who started the game from a desktop would
        // not see the message on stderr.
        if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Stormvale", why.c_str(), nullptr);
        return 2;
    }

    if (options.headless) {
        // No window and no audio device, whatever the environment says.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    Uint32 subsystems = options.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    // A script's key and pad steps go through SDL's own queue and virtual controllers.
    if (options.headless && driver && driver->UsesDevices()) subsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
    if (SDL_Init(subsystems) != 0) {
        std::fprintf(stderr, "stormvale: cannot start SDL: %s\n", SDL_GetError());
        return 2;
    }

    int code = 0;
    {
        // The block bounds the engine's life: on the way to the final return it is destroyed
        // before SDL_Quit and before the replay's scratch folder is removed.
        Engine::Options eo;
        eo.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
        eo.resourcesDir = resources;
        eo.seed = options.seed;
        eo.nowLocalTicks = options.nowLocalTicks;
        eo.headless = options.headless;
        eo.servicesFile = options.services;
        Engine engine(eo);
        // Scenes are registered first, then the resources are checked and the flags applied, and
        // only then is a scene loaded. Each hook may be left empty by the game.
        if (game.registerScenes) game.registerScenes(engine);
        if (game.checkResources) {
            if (std::string damage = game.checkResources(engine); !damage.empty()) {
                std::fprintf(stderr, "stormvale: damaged install in %s: %s\n", resources.c_str(), damage.c_str());
                SDL_Quit();
                return 2;
            }
        }

        std::string scene = options.scene.empty() ? game.firstScene : options.scene;
        if (game.applyFlags) {
            std::map<std::string, std::string> flags = options.gameFlags;
            // Added to a copy, so the game learns that this is a replay while the options keep
            // only the recorded flags.
            if (replay) flags["replay"] = "1";
            std::string problem = game.applyFlags(engine, flags, scene);
            if (!problem.empty()) {
                std::fprintf(stderr, "stormvale: %s\n", problem.c_str());
                SDL_Quit();
                return 2;
            }
        }
        bool loaded = false;
        if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos) {
            // A replay's scene comes from its file, so the index is checked here too.
            std::uint64_t index = 0;
            // An index past the end leaves loaded false, so it ends in the same message as an
            // unknown name.
            if (ParseWhole(scene, 0, SceneManager::BuildOrder().size() - 1, index)) {
                loaded = engine.scenes().Load(static_cast<int>(index));
            }
        } else {
            loaded = engine.scenes().Load(scene);
        }
        if (!loaded) {
            std::fprintf(stderr, "stormvale: no scene \"%s\" in the build\n", scene.c_str());
            SDL_Quit();
            return 2;
        }
        engine.scenes().ProcessPending();

        if (options.headless) {
            // No window sets the drawing size in a headless run, so the --window size is fitted to
            // 16:9 here: 1000x1000 gives pictures of 1000x562.
            const Letterbox area = FitGameArea(options.windowWidth, options.windowHeight);
            engine.renderer().Resize(area.w, area.h);
        }
        // 1e300 stands for no limit. It is finite, and so is the fourfold value Frame computes
        // from it, so the comparisons there stay valid.
        double maxSeconds = options.maxSeconds.value_or(options.headless ? kHeadlessDefaultSeconds : 1e300);
        if (replay) maxSeconds = 1e300;  // the recorded frame count ends it
        RunState run{engine, driver.get(), options};
        if (!options.record.empty()) {
            recording.scene = scene;
            // Without --now the engine's own clock is read, so the file holds a definite start
            // time that the replay can set again.
            recording.nowLocalTicks = options.nowLocalTicks ? *options.nowLocalTicks : engine.clock().NowLocalTicks();
            run.recording = &recording;
            // Stamps each event with the frame count at which it arrives, the count Frame compares
            // against on replay. The function refers to locals of this call and is taken off again
            // after the run.
            engine.input().SetObserver([&recording, &engine](const InputEvent& e) {
                recording.Record(engine.world().time().frameCount, e);
            });
        }
        if (replay) run.replay = &*replay;
        run.betweenFrames = game.betweenFrames;
        const double wallStart = wall();
        code = options.headless ? RunHeadless(run, maxSeconds) : RunWindowed(run, maxSeconds);
        const double wallSeconds = std::max(0.0, wall() - wallStart);
        // The game's own exit code counts only when nothing has failed, so a script failure is not
        // hidden by a quit with code 0.
        if (code == 0 && engine.quitRequested()) code = engine.exitCode();

        if (!options.screenshot.empty()) {
            engine.renderer().Render(engine.world());
            // A picture that cannot be written gives 2, but an earlier failure keeps its code.
            if (!engine.renderer().SavePng(options.screenshot) && code == 0) code = 2;
        }
        engine.input().SetObserver({});
        char hash[17];
        // Sixteen hex digits with leading zeros, plus the end mark, fill the 17 bytes: 255 becomes
        // 00000000000000ff. The fixed width lets the replay check compare hashes as text.
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(engine.StateHash()));
        if (!options.record.empty()) {
            // Taken after the loop, because the frame count, exit code and hash describe how the
            // run ended. A failure to save comes later and so is not part of the recorded code.
            recording.frames = engine.world().time().frameCount;
            recording.exitCode = code;
            recording.stateHash = hash;
            std::string saveError;
            if (!recording.Save(options.record, saveError)) {
                std::fprintf(stderr, "stormvale: %s\n", saveError.c_str());
                if (code == 0) code = 2;
            }
        }
        if (replay) {
            // A replay is judged by whether it ends as recorded, not by the run's own status:
            // replaying a run that exited with 1 still gives 0 when frame count and hash agree.
            // Closing the window early leaves the frame count short and gives 1.
            code = 0;
            if (engine.world().time().frameCount != replay->frames || replay->stateHash != hash) {
                std::fprintf(stderr, "stormvale: the replay ended at state %s after %llu frames; it was recorded "
                                     "ending at %s after %llu frames\n",
                             hash, static_cast<unsigned long long>(engine.world().time().frameCount),
                             replay->stateHash.c_str(), static_cast<unsigned long long>(replay->frames));
                code = 1;
            }
        }
        // Headless runs, scripts and replays end with the line tests and tools read.
        if (options.headless || !options.script.empty() || !options.replay.empty()) {
            const GameTime& t = engine.world().time();
            std::string extra = game.reportFields ? game.reportFields(engine) : std::string();
            // The game's fields come without a closing comma. With "a":1 from the game and a
            // script at its end, the line starts {"a":1,"script_steps_left":0,"scene": and with
            // neither it starts directly with the scene.
            if (!extra.empty()) extra += ",";
            // So a runner can tell a script that ran to its end from one that stopped early.
            if (driver) extra += "\"script_steps_left\":" + std::to_string(driver->StepsLeft()) + ",";
            std::printf("{%s\"scene\":\"%s\",\"frames\":%llu,\"game_seconds\":%.3f,\"real_seconds\":%.3f,"
                        "\"state_hash\":\"%s\",\"exit_code\":%d}\n",
                        extra.c_str(), JsonEscape(engine.scenes().current()).c_str(), static_cast<unsigned long long>(t.frameCount),
                        t.time, wallSeconds, hash, code);
            // Pushes the line out at once, so a reader on a pipe has it before the shutdown below.
            std::fflush(stdout);
        }
    }
    SDL_Quit();
    if (!scratchData.empty()) {
        std::error_code ec;
        // The error code form does not throw, so a folder that cannot be removed leaves the exit
        // status as it is.
        std::filesystem::remove_all(scratchData, ec);
    }
    return code;
}

}  // namespace sv
