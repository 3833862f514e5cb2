/*
 * Controls the engine's music channel for a scene and keeps it in line with the stored on/off
 * choice. The choice is read from the store again on each SetMusic, PlayMusic and PlayClip, so a
 * changed setting takes effect at the next of these calls. Without an engine device() gives null
 * and the channel is left alone.
 */
#include "shell/MusicManager.h"

#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/World.h"

namespace sv {

AudioDevice* MusicManager::device() const {
    Engine* e = Engine::Of(world());
    return e ? &e->audio() : nullptr;
}

void MusicManager::Awake() {
    current = this;
    world().services().Register<MusicPlayer>(*this);
    // The stored volume applies from the start, not only once the settings dialog was opened.
    if (AudioDevice* d = device()) d->SetMusicVolume(StoreAccess::GetFloat(PlayerPrefContext::VOLUME_MUSIC, 1.0f));
}

void MusicManager::OnDestroy() {
    // Another manager may have taken over current by now, and its pointer must survive.
    if (current == this) current = nullptr;
    world().services().Unregister<MusicPlayer>(*this);
}

void MusicManager::SetClip(std::string_view clip) { SetClip(clip, true); }

void MusicManager::SetClip(std::string_view clip, bool isLoop) {
    if (clip.empty()) return;
    if (AudioDevice* d = device()) d->SetMusic(clip, isLoop);
}

void MusicManager::SetMusic() {
    stateMusic = StoreAccess::GetInt(PlayerPrefContext::STATE_MUSIC);
    AudioDevice* d = device();
    // Paused music resumes where it stopped, silent music starts, and music already playing is
    // left alone so that it does not restart.
    if (!d) return;
    if (stateMusic == PlayerPrefContext::MUSIC_SOUND_OFF) d->PauseMusic();
    else if (d->musicPaused()) d->ResumeMusic();
    else if (!d->musicPlaying()) d->PlayMusic();
}

void MusicManager::PlayMusic() {
    stateMusic = StoreAccess::GetInt(PlayerPrefContext::STATE_MUSIC);
    if (stateMusic == PlayerPrefContext::MUSIC_SOUND_OFF) return;
    if (AudioDevice* d = device()) d->PlayMusic();
}

void MusicManager::PlayClip(std::string_view clip) {
    if (clip.empty()) return;
    AudioDevice* d = device();
    if (!d) return;
    d->StopMusic();
    // The clip's own looping: a victory jingle must not repeat under the level music.
    d->PlayMusic(clip);
    // The clip is started and then paused when music is off, so a later SetMusic can resume it.
    stateMusic = StoreAccess::GetInt(PlayerPrefContext::STATE_MUSIC);
    if (stateMusic == PlayerPrefContext::MUSIC_SOUND_OFF) d->PauseMusic();
}

void MusicManager::MuteMusic() {
    if (AudioDevice* d = device()) d->PauseMusic();
}

void MusicManager::StopMusic() {
    if (AudioDevice* d = device()) d->StopMusic();
}

// Changes only the device; storing the value is up to the caller.
void MusicManager::ChangeVolume(float volume) {
    if (AudioDevice* d = device()) d->SetMusicVolume(volume);
}

}  // namespace sv
