#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/SoundDescription.h"

namespace sv {

class Resources;

// Turns sound descriptions into samples. Every clip the game plays is made here at start from
// the small files under Resources/Sounds/, so no recorded audio ships with the game. The same
// description always gives the same samples: noise comes from the description's seed.
class SoundSynth {
public:
    // The descriptions found under Sounds/, sorted by name. A file that cannot be read is left
    // out; its message, naming the file and the field, is logged and kept in `errors`.
    struct Library {
        std::vector<SoundDescription> sounds;
        std::vector<std::string> errors;
    };
    static Library Load(const Resources& resources);

    // Mono 16-bit samples at kAudioSampleRate, SampleCount() of them.
    static std::vector<std::int16_t> Render(const SoundDescription& description);
    static std::vector<std::int16_t> RenderEffect(const SoundEffect& effect);
    static std::vector<std::int16_t> RenderTune(const SoundTune& tune);
    // Every clip, in order. The work is shared among a few threads that are joined before it
    // returns; each clip comes out exactly as Render would make it.
    static std::vector<std::vector<std::int16_t>> RenderAll(const std::vector<SoundDescription>& descriptions);
};

}  // namespace sv
