#pragma once
#include <cstdint>

namespace sv {

// Frame times. Logic steps are fixed at 1/60 s of real time; game time is that step scaled by
// the time scale (pauses use 0, slow motion 0.5). Physics steps run on game time.
struct GameTime {
    static constexpr double kStep = 1.0 / 60.0;

    float deltaTime = 0.0f;          // game seconds this frame
    float unscaledDeltaTime = 0.0f;  // real seconds this frame
    float fixedDeltaTime = static_cast<float>(kStep);
    double time = 0.0;               // game seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
};

}  // namespace sv
