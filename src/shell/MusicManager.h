#pragma once
#include <string>
#include <string_view>

#include "core/MusicPlayer.h"
#include "platform/Component.h"

namespace sv {

class AudioDevice;

// The scene's music player over the engine's music channel. The player's on/off choice
// ("StateMusic", 2 = off) and stored volume ("VolumeMusic") apply as soon as the scene starts.
class MusicManager : public Component, public MusicPlayer {
public:
    static inline MusicManager* current = nullptr;

    std::string_view TypeName() const override { return "MusicManager"; }
    void Awake() override;
    void OnDestroy() override;

    void SetClip(std::string_view clip) override;      // looping, not started
    void SetClip(std::string_view clip, bool isLoop);  // not started
    void SetMusic() override;                          // pause when off, play otherwise
    void PlayMusic() override;                         // play unless off
    // Stops, sets the clip and plays it; the clip's own looping decides (jingles play once).
    void PlayClip(std::string_view clip) override;
    void MuteMusic();
    void StopMusic();
    void ChangeVolume(float volume) override;

    int stateMusic = 1;

private:
    AudioDevice* device() const;
};

}  // namespace sv
