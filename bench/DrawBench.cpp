// Drawing level 1 mid-fight, the bot playing it, held still at one frame and drawn again and
// again: the game's own part of a frame (culling, sorting and building the triangle batches, SDL
// calls skipped), the whole frame through SDL's software renderer at 1280x720, and, where there
// is a display, the frame in a 1920x1080 window through the accelerated renderer.
//
// Until the level draws its own art, the bench lays stand-in art of the same kind over it
// (bench/art: five parallax layers, a ground strip of tiles, crates), so the figures include
// what textured art costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameWindow.h"
#include "platform/Log.h"
#include "platform/ParallaxLayer.h"
#include "platform/RenderCanvas.h"
#include "platform/Renderer.h"
#include "platform/SpriteShape.h"
#include "platform/UIImage.h"
#include "platform/World.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

constexpr double kMidFightSeconds = 9.5;
constexpr double kWindowBudgetMs = 8.0;
constexpr int kWindowFrames = 240;

bool SceneHasArt(World& world) {
    for (const auto& object : world.objects()) {
        if (auto* s = object->GetComponent<SpriteShape>(); s && !s->art.empty()) return true;
        if (auto* i = object->GetComponent<UIImage>(); i && !i->art.empty()) return true;
    }
    return false;
}

void AddStandInArt(Engine& engine) {
    World& world = engine.world();
    engine.renderer().canvas().art().SetFolder(STORMVALE_BENCH_DIR "/art");
    GameObject* camera = world.Find("Main Camera");
    const Vec2 at = camera ? camera->transform().position() : Vec2{};
    struct Layer {
        const char* art;
        float factor;
        int order;
    };
    // Back to front, as the art direction lays a chapter's sky out.
    const Layer layers[] = {{"Backgrounds/sky", 1.0f, -50}, {"Backgrounds/far", 0.85f, -40}, {"Backgrounds/mid", 0.5f, -30},
                            {"Backgrounds/near", 0.2f, -20}};
    for (const Layer& l : layers) {
        GameObject& o = world.CreateObject(l.art);
        o.transform().SetPosition(at);
        o.AddComponent<ParallaxLayer>().factorX = l.factor;
        auto& s = o.AddComponent<SpriteShape>();
        s.art = l.art;
        s.size = {17.8f, 10.0f};
        s.tileX = true;
        s.sortingLayer = SortingLayers::kBackground;
        s.sortingOrder = l.order;
        s.Prepare();
    }
    GameObject& fore = world.CreateObject("Backgrounds/fore");
    fore.transform().SetPosition(at);
    fore.AddComponent<ParallaxLayer>().factorX = -0.2f;
    auto& f = fore.AddComponent<SpriteShape>();
    f.art = "Backgrounds/fore";
    f.size = {17.8f, 10.0f};
    f.tileX = true;
    f.sortingLayer = SortingLayers::kForeground;
    f.Prepare();
    // Two rows of ground tiles along the view and a few crates.
    for (int row = 0; row < 2; ++row) {
        GameObject& g = world.CreateObject("Tiles/ground");
        g.transform().SetPosition({at.x, at.y - 3.5f - static_cast<float>(row)});
        auto& s = g.AddComponent<SpriteShape>();
        s.art = "Tiles/ground";
        s.size = {1.0f, 1.0f};
        s.tileX = true;
        s.Prepare();
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& c = world.CreateObject("Props/crate");
        c.transform().SetPosition({at.x - 7.0f + 2.6f * static_cast<float>(i), at.y - 2.5f});
        auto& s = c.AddComponent<SpriteShape>();
        s.art = "Props/crate";
        s.Prepare();
    }
}

// Level 1 from the loading scene, played by the bot until the fight is on, then held there.
std::unique_ptr<Engine> MidFight(std::string& failure) {
    Log::SetStderrEnabled(false);
    App::Game game = StormvaleGame();
    Engine::Options options;
    options.resourcesDir = STORMVALE_BENCH_RESOURCES;
    options.headless = true;
    auto engine = std::make_unique<Engine>(options);
    game.registerScenes(*engine);
    std::string scene;
    failure = game.applyFlags(*engine, {{"--level", "1"}, {"--autoplay", "1"}}, scene);
    if (failure.empty() && !engine->scenes().Load(scene)) failure = "no scene " + scene;
    if (!failure.empty()) return nullptr;
    engine->scenes().ProcessPending();
    while (engine->world().time().time < kMidFightSeconds && !engine->quitRequested()) {
        engine->Step();
        engine->input().BeginFrame();
        if (game.betweenFrames) game.betweenFrames(*engine);
    }
    if (!SceneHasArt(engine->world())) AddStandInArt(*engine);
    // The stand-ins' first frame starts their parallax.
    engine->Step();
    engine->input().BeginFrame();
    return engine;
}

void Report(benchmark::State& state, const RenderCanvas& canvas) {
    state.counters["batches"] = canvas.lastFrame().batches;
    state.counters["triangles"] = canvas.lastFrame().triangles;
}

void DrawFrames(benchmark::State& state, int width, int height, bool recordOnly) {
    std::string failure;
    std::unique_ptr<Engine> engine = MidFight(failure);
    if (!engine) {
        state.SkipWithError(failure.c_str());
        return;
    }
    Renderer& renderer = engine->renderer();
    RenderCanvas& canvas = renderer.canvas();
    canvas.Resize(width, height);
    // Pictures and text are made on first sight, not in the frames measured.
    for (int i = 0; i < 3; ++i) renderer.Render(engine->world());
    canvas.SetRecordOnly(recordOnly);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(engine->world());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    canvas.SetRecordOnly(false);
    Report(state, canvas);
    // The frame measured, to see that a faster path still draws the same picture.
    if (const char* png = std::getenv("STORMVALE_BENCH_FRAME_PNG"); png && *png && !recordOnly) {
        renderer.Render(engine->world());
        renderer.SavePng(png);
    }
}

void BM_DrawListLevelOne(benchmark::State& state) { DrawFrames(state, 1280, 720, true); }
void BM_SoftwareFrameLevelOne(benchmark::State& state) { DrawFrames(state, 1280, 720, false); }

void BM_WindowFrameLevelOne(benchmark::State& state) {
    if (!GameWindow::DisplayAvailable()) {
        for (auto _ : state) {
        }
        state.counters["skipped"] = 1;
        return;
    }
    std::string failure;
    std::unique_ptr<Engine> engine = MidFight(failure);
    if (!engine) {
        state.SkipWithError(failure.c_str());
        return;
    }
    GameWindow window;
    if (!window.Open("Stormvale bench", 1920, 1080, false, false, failure)) {
        state.SkipWithError(failure.c_str());
        return;
    }
    Renderer& renderer = engine->renderer();
    for (int i = 0; i < 5; ++i) window.Draw(renderer, engine->world(), 0, 0, 1920, 1080);
    std::vector<double> frames;
    frames.reserve(kWindowFrames);
    for (auto _ : state) {
        frames.clear();
        // Frame to frame: a renderer that queues its work still pays for it a frame later.
        auto last = std::chrono::steady_clock::now();
        for (int i = 0; i < kWindowFrames; ++i) {
            window.Draw(renderer, engine->world(), 0, 0, 1920, 1080);
            const auto now = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        double total = 0.0;
        for (double f : frames) total += f;
        state.SetIterationTime(total / 1000.0 / kWindowFrames);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["over_budget"] = static_cast<double>(
        std::count_if(frames.begin(), frames.end(), [](double f) { return f > kWindowBudgetMs; }));
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p95_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 95 / 100];
    state.counters["opengl"] = window.rendererName().find("opengl") != std::string::npos ? 1 : 0;
    state.SetLabel(window.rendererName());
    Report(state, renderer.canvas());
    if (const char* png = std::getenv("STORMVALE_BENCH_WINDOW_PNG"); png && *png) renderer.SavePng(png);
    window.Close(&renderer);
}

BENCHMARK(BM_DrawListLevelOne)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_SoftwareFrameLevelOne)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowFrameLevelOne)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace sv
