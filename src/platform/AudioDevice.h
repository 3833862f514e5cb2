#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/SoundDescription.h"

namespace sv {

class Resources;

// The game's sound: one music player and a set of effect channels, playing the clips that
// SoundSynth makes from Resources/Sounds/. Clips are named by their file names ("gunM",
// "musicHome").
//
// Without a device (headless runs, no sound card, the mixer failing to open, or `enabled`
// false) every call still does its bookkeeping and nothing else, so a run is the same with and
// without speakers and tests can read what was asked. No call waits on the sound card: the
// mixer plays on its own thread and is only handed clips that are ready.
class AudioDevice {
public:
    struct Settings {
        int effectChannels = 16;
        // A sound asked for more often than this at once restarts its oldest copy: twenty
        // enemies dying together sound like a loud burst, not twenty stacked ones.
        int maxSameEffect = 3;
    };

    explicit AudioDevice(bool enabled, const Resources& resources);
    AudioDevice(bool enabled, const Resources& resources, const Settings& settings);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when sound reaches a device.
    bool open() const { return mixer_ != nullptr; }

    bool HasClip(std::string_view name) const;
    std::vector<std::string> ClipNames() const;
    // Length of a clip in seconds; 0 for an unknown name.
    double ClipSeconds(std::string_view name) const;
    // The sound files that could not be read, each message naming the file and the field.
    const std::vector<std::string>& loadErrors() const { return loadErrors_; }

    // Music. An unknown name changes nothing (and is logged once).
    // Sets the clip and stops what plays, without starting it.
    bool SetMusic(std::string_view name, bool loop);
    // The set clip from its start.
    void PlayMusic(float fadeInSeconds = 0.0f);
    bool PlayMusic(std::string_view name, bool loop, float fadeInSeconds = 0.0f);
    // With the clip's own looping: stage music loops, jingles play once.
    bool PlayMusic(std::string_view name);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic(float fadeOutSeconds = 0.0f);
    void SetMusicVolume(float volume);

    // Effects: each plays once on top of what plays, at `volume` times the effects volume.
    bool PlayEffect(std::string_view name, float volume = 1.0f);
    void StopEffects();
    // Also applies to effects already playing.
    void SetEffectsVolume(float volume);

    // The program losing focus: everything holds, and picks up again where it was.
    void SetPaused(bool paused);

    // What was asked, with or without a device.
    const std::string& musicName() const { return musicName_; }
    bool musicLooping() const { return musicLoop_; }
    bool musicPlaying() const { return musicState_ == MusicState::Playing; }
    bool musicPaused() const { return musicState_ == MusicState::Paused; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    int effectsPlayed() const { return effectsPlayed_; }
    int EffectPlays(std::string_view name) const;
    const std::string& lastEffect() const { return lastEffect_; }
    bool paused() const { return paused_; }

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Mixer;
    // Lets a clip be looked up by a string_view without building a string on every shot.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    int ClipIndex(std::string_view name, const char* use);
    void StartMusic(float fadeInSeconds);

    Settings settings_;
    std::vector<SoundDescription> clips_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> clipIndex_;
    std::vector<std::string> loadErrors_;
    std::unique_ptr<Mixer> mixer_;

    std::string musicName_;
    int musicClip_ = -1;
    bool musicLoop_ = true;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool paused_ = false;
    int effectsPlayed_ = 0;
    std::string lastEffect_;
    std::vector<int> effectPlays_;  // by clip
    std::set<std::string, std::less<>> warned_;
};

}  // namespace sv
