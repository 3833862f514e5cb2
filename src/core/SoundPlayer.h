#pragma once
#include <string_view>

namespace sv {

// The scene's effect player. Absent, effects are silent.
class SoundPlayer {
public:
    static constexpr std::string_view kServiceName = "sound player";
    // The component type a scene adds to have one.
    static constexpr std::string_view kComponentType = "SoundManager";
    virtual ~SoundPlayer() = default;

    virtual void PlaySound(std::string_view) {}
    virtual void SoundConfig() {}  // on or off as stored, at the matching volume
    virtual void ChangeVolume(float) {}
};

}  // namespace sv
