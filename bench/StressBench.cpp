// The stress scene through the real engine and straight on Box2D: the logic step, the whole frame
// (logic + off-screen render) against the 16.7 ms budget, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "RawStressScene.h"
#include "StressScene.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"

namespace sv {
namespace {

void CountAllocations(benchmark::State& state, std::uint64_t before, std::uint64_t frames) {
    std::uint64_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_StressLogicStep(benchmark::State& state) {
    auto engine = bench::stress::MakeEngineScene();
    bench::TraceAllocations(bench::TraceRequested());
    std::uint64_t before = bench::Allocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine->Step();
        ++frames;
    }
    bench::TraceAllocations(false);
    CountAllocations(state, before, frames);
}
BENCHMARK(BM_StressLogicStep)->Unit(benchmark::kMicrosecond);

void BM_StressRawBox2DStep(benchmark::State& state) {
    bench::RawStressScene scene;
    std::uint64_t before = bench::Allocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scene.Step();
        ++frames;
    }
    CountAllocations(state, before, frames);
    state.counters["contacts"] = scene.touchingContacts();
}
BENCHMARK(BM_StressRawBox2DStep)->Unit(benchmark::kMicrosecond);

// The engine's logic step against the same bodies on bare Box2D, stepped by turns in one loop so
// both see the same machine load; the figure is the ratio of their times.
void BM_StressLimitRatio(benchmark::State& state) {
    auto engine = bench::stress::MakeEngineScene();
    bench::RawStressScene raw;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    constexpr int kTurn = 8;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kTurn; ++i) engine->Step();
        auto t1 = Clock::now();
        for (int i = 0; i < kTurn; ++i) raw.Step();
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
    }
    const double steps = static_cast<double>(state.iterations()) * kTurn;
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / steps;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / steps;
    state.counters["engine_step_us"] = engineUs;
    state.counters["raw_box2d_step_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0.0 ? engineUs / rawUs : 0.0;
}
BENCHMARK(BM_StressLimitRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StressWholeFrame(benchmark::State& state) {
    auto engine = bench::stress::MakeEngineScene();
    Renderer& renderer = engine->renderer();
    bench::TraceAllocations(bench::TraceRequested());
    std::uint64_t before = bench::Allocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine->Step();
        renderer.Render(engine->world());
        benchmark::DoNotOptimize(renderer.canvas().lastFrame());
        ++frames;
    }
    bench::TraceAllocations(false);
    CountAllocations(state, before, frames);
}
BENCHMARK(BM_StressWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv
