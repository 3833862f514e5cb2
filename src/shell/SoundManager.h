#pragma once
#include <string_view>

#include "core/SoundPlayer.h"
#include "platform/Component.h"

namespace sv {

class AudioDevice;

// The scene's effect player over the engine's effect channels. Sound off ("StateSound" = 2)
// plays nothing; sound on plays at the stored "VolumeSound".
class SoundManager : public Component, public SoundPlayer {
public:
    static inline SoundManager* current = nullptr;

    std::string_view TypeName() const override { return "SoundManager"; }
    void Awake() override;
    void OnDestroy() override;

    void SoundConfig() override;
    void PlaySound(std::string_view clip) override;
    void StopSound();
    void DisableSound();
    void EnableSound();
    void ChangeVolume(float volume) override;

    bool soundEnabled = true;

private:
    AudioDevice* device() const;
};

}  // namespace sv
