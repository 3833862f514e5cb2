/*
 * Plays one music track and many short effects through SDL_mixer, from clips rendered to memory
 * once at construction. A clip name is turned into an index that is shared by the descriptions,
 * sample buffers, chunks and play counts. Music has mixer channel 0 to itself, while effects
 * compete for the channels above it. Without a mixer the device still tracks music state and
 * counts effects, so callers see the same answers whether or not there is sound. A program-wide
 * pause is kept apart from the music's own paused state, and both must allow it before music
 * sounds.
 */
#include "platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SoundSynth.h"

namespace sv {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;
// About a frame and a half: the same sound asked again within it is the same event heard
// twice (a spread shot, enemies dying together), and two copies in step would only be louder.
constexpr Uint32 kSameMomentMs = 25;
constexpr int kMixerChunkSamples = 1024;

// SDL_mixer is one per process; a second device runs silently instead of sharing its channels.
bool mixerTaken = false;

// Maps 0..1 onto the mixer's integer range, where the maximum is 128: 0.5 gives 64, and anything
// above 1 gives 128.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Zero or a negative time gives 0, which callers take as no fade. Longer times are capped at ten
// minutes: 1.5 gives 1500, 900 gives 600000.
int ToMilliseconds(float seconds) {
    return seconds > 0 ? static_cast<int>(std::lround(std::min(seconds, 600.0f) * 1000.0f)) : 0;
}

}  // namespace

struct AudioDevice::Mixer {
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // What was last started on a channel. An entry is not cleared when its sound ends, so it
    // counts only while Mix_Playing agrees.
    struct Channel {
        int clip = -1;
        std::uint64_t serial = 0;
        float volume = 1.0f;
        Uint32 startedMs = 0;
    };

    explicit Mixer(int effectChannels) : channels(static_cast<std::size_t>(effectChannels) + 1) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    // The order matters: playback halts before the chunks go, and the chunks are freed while the
    // mixer is still open. The sample buffers outlive both, as members are destroyed after this
    // body.
    ~Mixer() {
        Mix_HaltChannel(-1);
        chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerTaken = false;
    }

    int effectChannels() const { return static_cast<int>(channels.size()) - 1; }

    // The chunks play straight from these buffers, which never move once filled.
    std::vector<std::vector<std::int16_t>> samples;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> chunks;
    std::vector<Channel> channels;  // by mixer channel; the first carries the music
    std::uint64_t serial = 0;

    // Opens the mixer at the clips' own format, so SDL converts for the sound card and the
    // clips need no copy. Returns why it could not.
    static std::string Open(int effectChannels) {
        if (mixerTaken) return "another audio device holds the mixer";
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("SDL audio: ") + SDL_GetError();
        if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 1, kMixerChunkSamples, nullptr, 0) != 0) {
            std::string why = std::string("mixer: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return why;
        }
        // The clips are handed over as raw samples with no conversion, so a different rate, format
        // or channel count would play them as noise or at the wrong pitch. Each failure path
        // undoes what was opened before it.
        int frequency = 0;
        Uint16 format = 0;
        int outputs = 0;
        if (Mix_QuerySpec(&frequency, &format, &outputs) == 0 || frequency != kAudioSampleRate ||
            format != AUDIO_S16SYS || outputs != 1) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return "mixer opened in a format the clips are not in";
        }
        // With 16 effect channels this allocates 17: channel 0 for music, and 1 to 16 as the group
        // effects are chosen from, so an effect cannot take the music's channel.
        Mix_AllocateChannels(effectChannels + 1);
        Mix_ReserveChannels(1);
        Mix_GroupChannels(1, effectChannels, kEffectGroup);
        mixerTaken = true;
        return {};
    }
};

AudioDevice::AudioDevice(bool enabled, const Resources& resources) : AudioDevice(enabled, resources, Settings{}) {}

AudioDevice::AudioDevice(bool enabled, const Resources& resources, const Settings& settings) : settings_(settings) {
    // At least one effect channel and one copy per effect are kept, so the channel search in
    // PlayEffect has something to choose from.
    settings_.effectChannels = std::clamp(settings_.effectChannels, 1, 64);
    settings_.maxSameEffect = std::max(settings_.maxSameEffect, 1);

    SoundSynth::Library library = SoundSynth::Load(resources);
    clips_ = std::move(library.sounds);
    loadErrors_ = std::move(library.errors);
    // If two clips share a name, the later one is found by it.
    for (std::size_t i = 0; i < clips_.size(); ++i) clipIndex_[clips_[i].name] = static_cast<int>(i);
    // Counted by clip, with room for the longest name: a first sound of its kind allocates nothing.
    effectPlays_.assign(clips_.size(), 0);
    std::size_t longest = 0;
    for (const SoundDescription& clip : clips_) longest = std::max(longest, clip.name.size());
    lastEffect_.reserve(longest);
    // Clips are loaded before this point so that names, lengths and play counts work on a disabled
    // device too. From here on, a null mixer_ is what marks a silent one.
    if (!enabled) return;
    if (clips_.empty()) Log::Warning("audio: no sound descriptions under Sounds/");
    if (std::string why = Mixer::Open(settings_.effectChannels); !why.empty()) {
        Log::Warning("audio: no sound device, the game runs silently (" + why + ")");
        return;
    }
    mixer_ = std::make_unique<Mixer>(settings_.effectChannels);
    // The buffers must be complete before the loop, because each chunk keeps a pointer into its
    // buffer and does not own it.
    mixer_->samples = SoundSynth::RenderAll(clips_);
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        const SoundDescription& clip = clips_[i];
        std::vector<std::int16_t>& pcm = mixer_->samples[i];
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                             static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
        if (!chunk) Log::Warning("audio: clip \"" + clip.name + "\" not playable: " + Mix_GetError());
        // A failed chunk is stored as null rather than skipped, so later clips keep their index;
        // the play methods test for it.
        mixer_->chunks.emplace_back(chunk);
    }
}

// Defined here, where Mixer is a complete type that its owning pointer can delete.
AudioDevice::~AudioDevice() = default;

bool AudioDevice::HasClip(std::string_view name) const { return clipIndex_.contains(name); }

std::vector<std::string> AudioDevice::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const SoundDescription& clip : clips_) names.push_back(clip.name);
    return names;
}

double AudioDevice::ClipSeconds(std::string_view name) const {
    auto it = clipIndex_.find(name);
    return it == clipIndex_.end() ? 0.0 : clips_[static_cast<std::size_t>(it->second)].Seconds();
}

// Returns -1 for an unknown name, which callers must test before indexing with it.
int AudioDevice::ClipIndex(std::string_view name, const char* use) {
    auto it = clipIndex_.find(name);
    if (it != clipIndex_.end()) return it->second;
    // Once per name: a missing shot sound would otherwise fill the log at the fire rate.
    if (warned_.emplace(name).second) {
        Log::Warning("audio: no clip \"" + std::string(name) + "\" to play as " + use);
    }
    return -1;
}

// Chooses the track without starting it. An unknown name returns before anything changes, so the
// current music plays on.
bool AudioDevice::SetMusic(std::string_view name, bool loop) {
    const int clip = ClipIndex(name, "music");
    if (clip < 0) return false;
    if (mixer_) Mix_HaltChannel(kMusicChannel);
    musicName_.assign(name);
    musicClip_ = clip;
    musicLoop_ = loop;
    musicState_ = MusicState::Stopped;
    return true;
}

void AudioDevice::PlayMusic(float fadeInSeconds) {
    if (musicClip_ >= 0) StartMusic(fadeInSeconds);
}

bool AudioDevice::PlayMusic(std::string_view name, bool loop, float fadeInSeconds) {
    if (!SetMusic(name, loop)) return false;
    StartMusic(fadeInSeconds);
    return true;
}

bool AudioDevice::PlayMusic(std::string_view name) {
    const int clip = ClipIndex(name, "music");
    if (clip < 0) return false;
    return PlayMusic(name, clips_[static_cast<std::size_t>(clip)].loopsByDefault());
}

// The state is set before the mixer is looked at, so a silent device also reports music as
// playing. Needs a valid musicClip_.
void AudioDevice::StartMusic(float fadeInSeconds) {
    musicState_ = MusicState::Playing;
    if (!mixer_) return;
    Mix_Chunk* chunk = mixer_->chunks[static_cast<std::size_t>(musicClip_)].get();
    if (!chunk) return;
    Mix_Volume(kMusicChannel, ToMixVolume(musicVolume_));
    const int loops = musicLoop_ ? -1 : 0;
    const int fadeMs = ToMilliseconds(fadeInSeconds);
    if (fadeMs > 0) Mix_FadeInChannel(kMusicChannel, chunk, loops, fadeMs);
    else Mix_PlayChannel(kMusicChannel, chunk, loops);
    // Music started during a program pause is held at once; SetPaused(false) lets it go because
    // its state is Playing.
    if (paused_) Mix_Pause(kMusicChannel);
}

void AudioDevice::PauseMusic() {
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    if (mixer_) Mix_Pause(kMusicChannel);
}

void AudioDevice::ResumeMusic() {
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    // During a program pause only the state changes, and the sound resumes when that pause ends.
    if (mixer_ && !paused_) Mix_Resume(kMusicChannel);
}

void AudioDevice::StopMusic(float fadeOutSeconds) {
    // Read before the state is overwritten, since the choice between fading and halting depends on
    // it.
    const bool wasPlaying = musicState_ == MusicState::Playing;
    musicState_ = MusicState::Stopped;
    if (!mixer_) return;
    const int fadeMs = ToMilliseconds(fadeOutSeconds);
    // A held channel would never finish its fade, so paused music stops at once.
    if (fadeMs > 0 && wasPlaying && !paused_) Mix_FadeOutChannel(kMusicChannel, fadeMs);
    else Mix_HaltChannel(kMusicChannel);
}

void AudioDevice::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (mixer_) Mix_Volume(kMusicChannel, ToMixVolume(musicVolume_));
}

// Returns whether the name is known, not whether a sound was heard: a silent device, a program
// pause or a failed start still gives true, and the play is counted.
bool AudioDevice::PlayEffect(std::string_view name, float volume) {
    const int clip = ClipIndex(name, "an effect");
    if (clip < 0) return false;
    volume = std::clamp(volume, 0.0f, 1.0f);
    ++effectsPlayed_;
    lastEffect_.assign(name);
    ++effectPlays_[static_cast<std::size_t>(clip)];
    // While the program is away a sound would only play late, out of its moment.
    if (!mixer_ || paused_) return true;
    Mix_Chunk* chunk = mixer_->chunks[static_cast<std::size_t>(clip)].get();
    if (!chunk) return true;

    const Uint32 now = SDL_GetTicks();
    int same = 0;
    int oldestSame = -1;
    int sameMoment = -1;
    for (int ch = 1; ch <= mixer_->effectChannels(); ++ch) {
        const Mixer::Channel& c = mixer_->channels[static_cast<std::size_t>(ch)];
        // Skips channels with another clip, and entries left over from sounds that have ended.
        if (c.clip != clip || !Mix_Playing(ch)) continue;
        ++same;
        // Unsigned subtraction keeps the age right even when the tick counter wraps round to zero.
        if (now - c.startedMs < kSameMomentMs) sameMoment = ch;
        if (oldestSame < 0 || c.serial < mixer_->channels[static_cast<std::size_t>(oldestSame)].serial) oldestSame = ch;
    }
    if (sameMoment >= 0) {
        Mixer::Channel& c = mixer_->channels[static_cast<std::size_t>(sameMoment)];
        // The copy already playing takes the louder of the two volumes: 0.4 asked again at 0.7
        // becomes 0.7, which at an effects volume of 0.5 is set as 45 of 128.
        c.volume = std::max(c.volume, volume);
        Mix_Volume(sameMoment, ToMixVolume(c.volume * effectsVolume_));
        return true;
    }
    int channel = -1;
    // At the limit a new copy replaces the oldest of its own kind, so one busy sound cannot push
    // out the others. With a limit of 3, the fourth copy takes the channel with the lowest serial.
    if (same >= settings_.maxSameEffect) {
        channel = oldestSame;
    } else {
        // Below the limit a free channel is preferred, and failing that the effect that has played
        // longest is cut off.
        channel = Mix_GroupAvailable(kEffectGroup);
        if (channel < 0) channel = Mix_GroupOldest(kEffectGroup);
    }
    if (channel < 1) return true;
    // A channel keeps its volume from the last sound, so it is set before the new one starts.
    Mix_Volume(channel, ToMixVolume(volume * effectsVolume_));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) return true;
    // Recorded only after a successful start. The volume is stored without the effects volume, so
    // SetEffectsVolume can rescale a playing sound without losing its own level.
    mixer_->channels[static_cast<std::size_t>(channel)] = {clip, ++mixer_->serial, volume, now};
    return true;
}

void AudioDevice::StopEffects() {
    if (mixer_) Mix_HaltGroup(kEffectGroup);
}

void AudioDevice::SetEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!mixer_) return;
    for (int ch = 1; ch <= mixer_->effectChannels(); ++ch) {
        Mix_Volume(ch, ToMixVolume(mixer_->channels[static_cast<std::size_t>(ch)].volume * effectsVolume_));
    }
}

// A repeated call with the same value does nothing. On return the effects resume, but music
// resumes only if its state is Playing, so a track held by PauseMusic stays held.
void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!mixer_) return;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    for (int ch = 1; ch <= mixer_->effectChannels(); ++ch) Mix_Resume(ch);
    if (musicState_ == MusicState::Playing) Mix_Resume(kMusicChannel);
}

int AudioDevice::EffectPlays(std::string_view name) const {
    auto it = clipIndex_.find(name);
    return it == clipIndex_.end() ? 0 : effectPlays_[static_cast<std::size_t>(it->second)];
}

}  // namespace sv
