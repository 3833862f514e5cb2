#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shell/StormvaleGame.h"

namespace sv::fuzz {

void StartQuietly() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Log::SetStderrEnabled(false);
    // The game's own registration: every component type a template or level may name.
    (void)Game();
}

const App::Game& Game() {
    static const App::Game game = StormvaleGame();
    return game;
}

namespace {

constexpr std::uint64_t kSeed = 1;

std::unique_ptr<Engine> MakeEngine() {
    Engine::Options options;
    options.resourcesDir = STORMVALE_RESOURCES;
    options.seed = kSeed;
    options.nowLocalTicks = 639'000'000'000'000'000;  // a fixed day, for repeatable runs
    auto engine = std::make_unique<Engine>(options);
    Game().registerScenes(*engine);
    return engine;
}

}  // namespace

Engine& CleanEngine() {
    // Never destroyed: the process's exit frees the world's thread-local scratch space before
    // any static, so an engine torn down at exit would walk freed memory. It stays reachable,
    // so the leak checker does not count it.
    static Engine* const engine = MakeEngine().release();
    World& world = engine->world();
    // A scene change (the pools forget their instances with it), then the objects kept across
    // scene loads too, as at the end of a run.
    engine->ClearScene();
    for (const auto& object : world.objects()) {
        if (!object->parent() && !object->destroyPending()) world.Destroy(*object);
    }
    world.FlushDestroys();
    engine->prefs().DeleteAll();
    // A script may end between a press and its lift.
    Input& input = engine->input();
    const std::vector<Input::Touch> held = input.touches();
    for (const Input::Touch& touch : held) input.TouchUp(touch.id, touch.position);
    input.ClearScripted();
    input.BeginFrame();
    Random::Active().Seed(kSeed);
    return *engine;
}

void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace sv::fuzz
