// Whole levels played headless: the practice range ("Sandbox") with a scripted run of the player
// (bench/sandbox_run.json: running, firing at the targets, switching guns, jumping the pit,
// reaching the exit), and level 1 won by the --autoplay bot. Reports how many game seconds the
// simulation plays per wall-clock second, and heap allocations per frame once the level has
// started.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "core/GameContext.h"
#include "platform/App.h"
#include "platform/AutomationDriver.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

// The first seconds of the level's scene load pools and fill caches; allocations are counted
// after them (level 1 is reached through the loading scene, whose time does not count).
constexpr double kLevelStartSeconds = 2.0;

class ScratchData {
public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stormvale-level-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchData() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct LevelRun {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::uint64_t frames = 0;
    std::uint64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t scriptAllocations = 0;  // the script driver's own, left out of the figure
    // From the level won to the program's end: the victory's record files (missions,
    // achievements) are written as JSON then, once a level, so they are shown apart.
    std::uint64_t endAllocations = 0;
    std::string failure;
};

// With a script, the Sandbox played by it; without, level 1 from the loading scene, played by
// the bot the game's own --autoplay flag starts.
LevelRun PlayLevel(bool scripted) {
    LevelRun result;
    ScratchData data;
    Log::SetStderrEnabled(false);
    App::Game game = StormvaleGame();
    Engine::Options options;
    options.dataDir = data.path();
    options.resourcesDir = STORMVALE_BENCH_RESOURCES;
    options.headless = true;
    Engine engine(options);
    game.registerScenes(engine);
    std::string error;
    std::unique_ptr<AutomationDriver> driver;
    std::string scene = "Sandbox";
    const std::string played = scripted ? "Sandbox" : "Level 1";
    if (scripted) {
        driver = AutomationDriver::FromFile(STORMVALE_BENCH_DIR "/sandbox_run.json", error);
        if (!driver) {
            result.failure = error;
            return result;
        }
    } else {
        const std::string problem = game.applyFlags(engine, {{"--level", "1"}, {"--autoplay", "1"}}, scene);
        if (!problem.empty()) {
            result.failure = problem;
            return result;
        }
    }
    if (!engine.scenes().Load(scene)) {
        result.failure = "no scene " + scene;
        return result;
    }
    engine.scenes().ProcessPending();

    const auto start = std::chrono::steady_clock::now();
    std::uint64_t allocationsAtStart = 0, allocationsAtEnd = 0;
    bool counting = false, ended = false;
    // The Sandbox is loaded already; level 1 comes after the loading scene.
    double playedSince = engine.scenes().current() == played ? engine.world().time().time : -1.0;
    // The same frame as the program's headless loop: step, input edges spent, script, game.
    while (!engine.quitRequested() && (!driver || driver->status() == AutomationDriver::Status::Running)) {
        engine.Step();
        engine.input().BeginFrame();
        if (driver) {
            // The driver reads its steps' json as it goes: that is the harness standing in for
            // the player's thumbs, not the game, so it is counted apart (and not traced).
            const std::uint64_t before = bench::Allocations();
            bench::TraceAllocations(false);
            if (driver->Tick(engine) == AutomationDriver::Status::Failed) result.failure = driver->failure();
            if (counting) {
                result.scriptAllocations += bench::Allocations() - before;
                bench::TraceAllocations(bench::TraceRequested());
            }
        }
        if (game.betweenFrames) game.betweenFrames(engine);
        ++result.frames;
        if (playedSince < 0.0 && engine.scenes().current() == played) playedSince = engine.world().time().time;
        if (!counting && playedSince >= 0.0 && engine.world().time().time - playedSince >= kLevelStartSeconds) {
            counting = true;
            allocationsAtStart = bench::Allocations();
            bench::TraceAllocations(bench::TraceRequested());
        } else if (counting && !ended && GameContext::isMissionComplete) {
            ended = true;
            allocationsAtEnd = bench::Allocations() - result.scriptAllocations;
        } else if (counting && !ended) {
            ++result.steadyFrames;
        }
        if (engine.world().time().time > 300.0) {
            result.failure = "the run did not end within 300 game seconds";
            break;
        }
    }
    bench::TraceAllocations(false);
    const std::uint64_t last = bench::Allocations() - result.scriptAllocations;
    if (counting && !ended) allocationsAtEnd = last;
    result.steadyAllocations = counting ? allocationsAtEnd - allocationsAtStart : 0;
    result.endAllocations = counting ? last - allocationsAtEnd : 0;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.gameSeconds = engine.world().time().time;
    return result;
}

void RunLevel(benchmark::State& state, bool scripted) {
    double game = 0.0, wall = 0.0;
    std::uint64_t frames = 0, allocations = 0, script = 0, end = 0;
    for (auto _ : state) {
        LevelRun run = PlayLevel(scripted);
        if (!run.failure.empty()) {
            state.SkipWithError(run.failure.c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        game += run.gameSeconds;
        wall += run.wallSeconds;
        frames += run.steadyFrames;
        allocations += run.steadyAllocations;
        script += run.scriptAllocations;
        end += run.endAllocations;
    }
    state.counters["game_seconds"] = game / static_cast<double>(state.iterations());
    state.counters["game_seconds_per_wall_second"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["script_allocations"] = static_cast<double>(script);
    state.counters["end_of_level_allocations"] = static_cast<double>(end) / static_cast<double>(state.iterations());
}
void BM_LevelSandboxRun(benchmark::State& state) { RunLevel(state, true); }
void BM_LevelOneAutoplay(benchmark::State& state) { RunLevel(state, false); }
// Each run is a whole level; three give a steady figure without taking long.
BENCHMARK(BM_LevelSandboxRun)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelOneAutoplay)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sv
