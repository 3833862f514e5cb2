// What sound costs at start: synthesizing every clip under Resources/Sounds/, shared among a
// few threads as the game does and on one thread for comparison, and the whole audio device
// start (reading the files, synthesizing, opening the mixer on the dummy driver).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SoundSynth.h"

namespace sv {
namespace {

std::string ResourcesDir() {
    if (const char* dir = std::getenv("STORMVALE_RESOURCES")) return dir;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "Resources").string();
}

void Report(benchmark::State& state, const SoundSynth::Library& library) {
    double seconds = 0.0;
    for (const SoundDescription& d : library.sounds) seconds += d.Seconds();
    state.counters["clips"] = static_cast<double>(library.sounds.size());
    state.counters["audio_s"] = seconds;
}

void BM_SynthesizeAllClips(benchmark::State& state) {
    Resources resources(ResourcesDir());
    SoundSynth::Library library = SoundSynth::Load(resources);
    for (auto _ : state) {
        auto clips = SoundSynth::RenderAll(library.sounds);
        benchmark::DoNotOptimize(clips.data());
    }
    Report(state, library);
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthesizeAllClipsOneThread(benchmark::State& state) {
    Resources resources(ResourcesDir());
    SoundSynth::Library library = SoundSynth::Load(resources);
    for (auto _ : state) {
        for (const SoundDescription& d : library.sounds) {
            auto pcm = SoundSynth::Render(d);
            benchmark::DoNotOptimize(pcm.data());
        }
    }
    Report(state, library);
}
BENCHMARK(BM_SynthesizeAllClipsOneThread)->Unit(benchmark::kMillisecond);

void BM_AudioDeviceStart(benchmark::State& state) {
    // The dummy driver stands in for a sound card, so the figure does not depend on the machine's.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetStderrEnabled(false);
    Resources resources(ResourcesDir());
    bool open = false;
    for (auto _ : state) {
        AudioDevice audio(true, resources);
        open = audio.open();
        benchmark::DoNotOptimize(open);
    }
    Log::SetStderrEnabled(true);
    state.counters["device_open"] = open ? 1 : 0;
}
BENCHMARK(BM_AudioDeviceStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sv
