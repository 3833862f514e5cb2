#pragma once
#include <string_view>

namespace sv {

// The scene's music player. Absent, no music changes (callers that must still be heard fall
// back to the engine's music channel themselves).
class MusicPlayer {
public:
    static constexpr std::string_view kServiceName = "music player";
    // The component type a scene adds to have one.
    static constexpr std::string_view kComponentType = "MusicManager";
    virtual ~MusicPlayer() = default;

    virtual void SetClip(std::string_view) {}  // looping, not started
    virtual void PlayMusic() {}                // play unless music is off
    // Stops, sets the clip and plays it; the clip's own looping decides.
    virtual void PlayClip(std::string_view) {}
    virtual void SetMusic() {}             // pause when off, play otherwise
    virtual void ChangeVolume(float) {}
};

}  // namespace sv
