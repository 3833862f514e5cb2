/*
 * Plays the scene's effects and sets the engine's effect volume from the settings. SoundConfig
 * takes the switch and the volume from the store, at Awake and again when the settings dialog
 * calls it after a press, while ChangeVolume, DisableSound and EnableSound set the device's volume
 * alone and store nothing. When the world has no engine there is no device, and the calls to it
 * are skipped.
 */
#include "shell/SoundManager.h"

#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/World.h"

namespace sv {

AudioDevice* SoundManager::device() const {
    Engine* e = Engine::Of(world());
    return e ? &e->audio() : nullptr;
}

void SoundManager::Awake() {
    current = this;
    world().services().Register<SoundPlayer>(*this);
    SoundConfig();
}

void SoundManager::OnDestroy() {
    if (current == this) current = nullptr;
    world().services().Unregister<SoundPlayer>(*this);
}

void SoundManager::SoundConfig() {
    soundEnabled = StoreAccess::GetInt(PlayerPrefContext::STATE_SOUND) != PlayerPrefContext::MUSIC_SOUND_OFF;
    // Switched on, effects take the stored volume rather than jumping back to full.
    if (AudioDevice* d = device())
        d->SetEffectsVolume(soundEnabled ? StoreAccess::GetFloat(PlayerPrefContext::VOLUME_SOUND, 1.0f) : 0.0f);
}

void SoundManager::PlaySound(std::string_view clip) {
    // The switch is read again for each sound, so a change in the store counts from the next
    // effect on.
    soundEnabled = StoreAccess::GetInt(PlayerPrefContext::STATE_SOUND) != PlayerPrefContext::MUSIC_SOUND_OFF;
    if (!soundEnabled || clip.empty()) return;
    if (AudioDevice* d = device()) d->PlayEffect(clip);
}

void SoundManager::StopSound() {
    if (AudioDevice* d = device()) d->StopEffects();
}

void SoundManager::DisableSound() {
    if (AudioDevice* d = device()) d->SetEffectsVolume(0.0f);
}

void SoundManager::EnableSound() {
    if (AudioDevice* d = device()) d->SetEffectsVolume(1.0f);
}

void SoundManager::ChangeVolume(float volume) {
    if (AudioDevice* d = device()) d->SetEffectsVolume(volume);
}

}  // namespace sv
