#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldVisitor.h"

namespace sv {

// Every clip is mono 16-bit PCM at this rate, and the mixer is opened at it too.
inline constexpr int kAudioSampleRate = 44100;

enum class SynthWave { Square, Saw, Triangle, Sine, Noise };

// One voice of a sound effect: a tone or pitched noise whose pitch slides, under an
// attack / sustain / decay envelope. Times are seconds, pitch changes semitones.
struct SynthVoice {
    std::string wave = "square";
    float frequency = 440.0f;   // Hz at the start (for noise: how fast it changes)
    float slide = 0.0f;         // semitones per second
    float slideAccel = 0.0f;    // semitones per second, per second
    float arpeggio = 0.0f;      // a jump in semitones...
    float arpeggioTime = 0.0f;  // ...this long after the start (or after each repeat)
    float vibratoDepth = 0.0f;  // semitones
    float vibratoRate = 0.0f;   // Hz
    float duty = 0.5f;          // square only: the high share of each period
    float dutySweep = 0.0f;     // change of the duty per second
    float attack = 0.0f;
    float sustain = 0.1f;
    float punch = 0.0f;         // extra loudness at the start of the sustain, fading over it
    float decay = 0.2f;
    float lowPass = 0.0f;       // cutoff in Hz; 0 leaves the sound open
    float lowPassSweep = 0.0f;  // semitones per second on the cutoff
    float highPass = 0.0f;      // cutoff in Hz; 0 is off
    float repeat = 0.0f;        // seconds: pitch, arpeggio and duty start over this often
    float volume = 1.0f;
    float delay = 0.0f;         // start after the effect's start
    std::string comment;

    SynthWave waveKind = SynthWave::Square;  // from `wave`, set when the file is read

    void Reflect(FieldVisitor& v);
    std::size_t StartSample() const;
    // Samples from the voice's start to the end of its decay.
    std::size_t EnvelopeSamples() const;
};

struct SoundEffect {
    int seed = 1;  // for the noise, so an effect sounds the same on every run
    float volume = 1.0f;
    std::vector<SynthVoice> voices;
    std::string comment;

    void Reflect(FieldVisitor& v);
    // Until the last voice's decay ends.
    std::size_t SampleCount() const;
};

// A note of a tune voice, in steps of the tune's grid. `key` is a MIDI number (A4 = 69).
struct TuneNote {
    int step = 0;
    int length = 1;
    int key = 69;
};

// One line of a tune: a wave, an envelope per note, and the notes in text form.
struct TuneVoice {
    std::string wave = "square";
    std::string notes;
    float volume = 0.5f;
    float duty = 0.5f;
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;  // level held after the decay, 0..1
    float release = 0.05f;
    float gate = 0.9f;     // share of a note's length held before its release
    float slide = 0.0f;    // semitones per second from each note's start (drums, swoops)
    float vibratoDepth = 0.0f;
    float vibratoRate = 0.0f;
    float lowPass = 0.0f;
    int transpose = 0;     // semitones added to every note
    std::string comment;

    SynthWave waveKind = SynthWave::Square;
    std::vector<TuneNote> parsedNotes;  // from `notes`
    int steps = 0;                      // the length of `notes` in steps

    void Reflect(FieldVisitor& v);
};

struct SoundTune {
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    bool loop = true;
    float volume = 1.0f;
    int seed = 1;
    std::vector<TuneVoice> voices;
    std::string comment;

    int steps = 0;  // the longest voice; shorter ones repeat to fill it

    void Reflect(FieldVisitor& v);
    double StepSeconds() const;
    // The sample at which a step begins; rounding per step keeps voices on one grid.
    std::size_t StepSample(int step) const;
    float LongestRelease() const;
    // A jingle that plays once keeps its last notes' release; a loop wraps it to the start.
    std::size_t SampleCount() const;
};

// A clip as its file under Resources/Sounds/ describes it: either an effect or a tune.
struct SoundDescription {
    std::string name;  // the file name without extension
    bool isTune = false;
    SoundEffect effect;
    SoundTune tune;
    std::string comment;

    // Reads and checks one description; the message names the field at fault.
    static std::optional<std::string> Parse(std::string_view name, std::string_view text, SoundDescription& out);

    std::size_t SampleCount() const;
    double Seconds() const;
    // Tunes marked to loop (stage music) repeat by default; effects and jingles play once.
    bool loopsByDefault() const { return isTune && tune.loop; }
};

std::size_t SecondsToSamples(double seconds);

}  // namespace sv
