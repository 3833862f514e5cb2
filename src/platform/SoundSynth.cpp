/*
 * Loads the sound descriptions and renders them to mono 16-bit samples. For each voice an
 * Oscillator makes the raw wave, an envelope and optional filters shape it, and the result is
 * added to a float mix that ToPcm scales and clamps once at the end. Rendering relies on the
 * fields that SoundDescription::Parse derives, such as waveKind, parsedNotes and steps. Each
 * render owns its buffers and seeds its own noise, so RenderAll can run clips on several threads
 * and still get the same samples.
 */
#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <numbers>
#include <system_error>
#include <thread>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace sv {
namespace {

constexpr double kRate = kAudioSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Full-scale waves at volume 1 leave room for a second voice or a chord before clipping.
constexpr float kHeadroom = 0.5f;
constexpr int kNoiseSlots = 32;
// Pitch, duty and filter sweeps move this often (0.7 ms): far too fast to hear as steps, and
// it keeps start-up synthesis of every clip quick.
constexpr std::size_t kControlSamples = 32;

// One period of a sine, looked up with linear steps between entries: as clean as the real
// thing at these levels and much cheaper for minutes of start-up synthesis.
class SineTable {
public:
    static constexpr int kSize = 2048;
    SineTable() {
        // The loop includes kSize itself: the extra entry is the right-hand neighbour of the last
        // one when At interpolates.
        for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    float At(float phase) const {
        const float position = phase * kSize;
        // A phase just below 1 can round up to 1.0 as a float. The position is then 2048, and the
        // limit gives index 2047 with a full step to entry 2048, still inside the table.
        const int index = std::min(kSize - 1, static_cast<int>(position));
        const float between = position - static_cast<float>(index);
        return values_[index] + (values_[index + 1] - values_[index]) * between;
    }

private:
    float values_[kSize + 1];
};

// Built on first use; the language makes that safe with several render threads, and afterwards the
// table is only read.
const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Noise holds a fresh random value for each thirty-second of a period, so its frequency
// colours it: low is a rumble, high a hiss.
class Oscillator {
public:
    // Keeps a reference to `noise`, which has to outlive it. Noise slots are filled at once, or
    // the first period would be silent.
    Oscillator(SynthWave wave, Random& noise) : wave_(wave), noise_(noise), sine_(Sine()) {
        if (wave_ == SynthWave::Noise) Refill();
    }

    // `step` is the share of a period that passes each sample: frequency / sample rate.
    float Next(double step, float duty) {
        float value = 0.0f;
        const float p = static_cast<float>(phase_);
        switch (wave_) {
            case SynthWave::Square: value = p < duty ? 1.0f : -1.0f; break;
            case SynthWave::Saw: value = 1.0f - 2.0f * p; break;
            // Rises from -1 to 1 over the first half of the period and falls back over the second.
            case SynthWave::Triangle: value = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; break;
            case SynthWave::Sine: value = sine_.At(p); break;
            case SynthWave::Noise: value = noise_slots_[std::min(kNoiseSlots - 1, static_cast<int>(p * kNoiseSlots))]; break;
        }
        phase_ += step;
        // Keeps the fraction past the period's end, so the pitch does not drift. Noise gets 32 new
        // values per period: at 100 Hz that is 3200 a second.
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            if (wave_ == SynthWave::Noise) Refill();
        }
        return value;
    }

private:
    void Refill() {
        for (float& slot : noise_slots_) slot = noise_.Value() * 2.0f - 1.0f;
    }

    SynthWave wave_;
    Random& noise_;
    const SineTable& sine_;
    double phase_ = 0.0;
    float noise_slots_[kNoiseSlots] = {};
};

// A one-pole filter: smooths (low pass) or, subtracted from the input, thins (high pass).
class OnePole {
public:
    // The share of the gap to the input closed per sample, about 0.13 for 1000 Hz. A cutoff of 0
    // is raised to 10 Hz here and would muffle nearly everything, so callers test for 0 and skip
    // the filter.
    static float Coefficient(double cutoff) {
        cutoff = std::clamp(cutoff, 10.0, kRate * 0.5);
        return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kRate));
    }
    float LowPass(float in, float coefficient) {
        state_ += coefficient * (in - state_);
        return state_;
    }
    float HighPass(float in, float coefficient) { return in - LowPass(in, coefficient); }

private:
    float state_ = 0.0f;
};

// Twelve semitones double the frequency, and minus twelve halve it.
double Semitones(double semitones) { return std::exp2(semitones / 12.0); }

// Gives the loudness at sample i, which must be below attack + sustain + decay. A stage of length
// 0 is never entered, so its division by zero does not happen. With a punch of 1 the sustain
// starts at 2 and fades to 1; halfway through the decay the level is 0.5 squared, 0.25.
float EffectEnvelope(std::size_t i, std::size_t attack, std::size_t sustain, std::size_t decay, float punch) {
    if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
    i -= attack;
    if (i < sustain) return 1.0f + punch * (1.0f - static_cast<float>(i) / static_cast<float>(sustain));
    i -= sustain;
    // Falls fast at first and then tails off, the way a struck thing does.
    const float left = 1.0f - static_cast<float>(i) / static_cast<float>(decay);
    return left * left;
}

// Adds one voice to `mix`, which must reach at least to the voice's last sample; RenderEffect
// sizes it with SampleCount for this.
void AddEffectVoice(const SynthVoice& v, std::uint64_t seed, std::vector<float>& mix) {
    const std::size_t start = v.StartSample();
    const std::size_t attack = SecondsToSamples(v.attack);
    const std::size_t sustain = SecondsToSamples(v.sustain);
    const std::size_t decay = SecondsToSamples(v.decay);
    const std::size_t count = attack + sustain + decay;
    Random noise(seed);
    Oscillator osc(v.waveKind, noise);
    OnePole lowPass;
    OnePole highPass;
    const bool pitchMoves = v.slide != 0 || v.slideAccel != 0 || v.arpeggio != 0 || v.vibratoDepth != 0;
    const float fixedLowPass = OnePole::Coefficient(v.lowPass);
    const float highPassCoefficient = OnePole::Coefficient(v.highPass);
    double step = v.frequency / kRate;
    float duty = v.duty;
    float lowPassCoefficient = fixedLowPass;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % kControlSamples == 0) {
            const double t = static_cast<double>(i) / kRate;
            // Slide, arpeggio and duty run on this restarting clock. Vibrato and the low-pass
            // sweep use t and carry on through repeats.
            const double sinceRepeat = v.repeat > 0 ? std::fmod(t, static_cast<double>(v.repeat)) : t;
            double frequency = v.frequency;
            if (pitchMoves) {
                // Distance under constant acceleration: an acceleration of 24 with no slide gives
                // 12 semitones, one octave, after a second.
                double semitones = v.slide * sinceRepeat + 0.5 * v.slideAccel * sinceRepeat * sinceRepeat;
                if (v.arpeggio != 0 && sinceRepeat >= v.arpeggioTime) semitones += v.arpeggio;
                if (v.vibratoDepth != 0) semitones += v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
                frequency *= Semitones(semitones);
            }
            step = std::clamp(frequency, 1.0, 20000.0) / kRate;
            // A square wave with a duty of 0 or 1 would be a constant level, so the sweep stops
            // just short of both.
            duty = std::clamp(v.duty + v.dutySweep * static_cast<float>(sinceRepeat), 0.02f, 0.98f);
            if (v.lowPass > 0 && v.lowPassSweep != 0) {
                lowPassCoefficient = OnePole::Coefficient(v.lowPass * Semitones(v.lowPassSweep * t));
            }
        }
        float sample = osc.Next(step, duty);
        if (v.lowPass > 0) sample = lowPass.LowPass(sample, lowPassCoefficient);
        if (v.highPass > 0) sample = highPass.HighPass(sample, highPassCoefficient);
        // The envelope comes after the filters, so their memory cannot sound past the voice's end.
        mix[start + i] += sample * EffectEnvelope(i, attack, sustain, decay, v.punch) * v.volume;
    }
}

// Adds one note to `out`: `gate` samples held, then the release. `start` must not lie beyond the
// buffer's end, or the subtraction that limits `count` would wrap around.
void AddTuneNote(const TuneVoice& v, int key, std::size_t start, std::size_t gate, Random& noise,
                 std::vector<float>& out) {
    const std::size_t attack = SecondsToSamples(v.attack);
    const std::size_t decay = SecondsToSamples(v.decay);
    const std::size_t release = SecondsToSamples(v.release);
    auto held = [&](std::size_t j) {
        if (j < attack) return static_cast<float>(j) / static_cast<float>(attack);
        j -= attack;
        if (j < decay) return 1.0f - (1.0f - v.sustain) * static_cast<float>(j) / static_cast<float>(decay);
        return v.sustain;
    };
    // The release starts from the level actually reached. A gate that ends halfway through the
    // attack releases from 0.5, without a jump.
    const float releaseFrom = held(gate);
    // Key 69 is 440 Hz and key 81, an octave up, 880 Hz.
    const double base = 440.0 * Semitones(key + v.transpose - 69);
    const bool pitchMoves = v.slide != 0 || v.vibratoDepth != 0;
    Oscillator osc(v.waveKind, noise);
    // With no release the count ends at the gate, so the division by `release` below is not
    // reached.
    const std::size_t count = std::min(gate + release, out.size() - start);
    double step = std::clamp(base, 1.0, 20000.0) / kRate;
    for (std::size_t j = 0; j < count; ++j) {
        float envelope = j < gate ? held(j)
                                  : releaseFrom * (1.0f - static_cast<float>(j - gate) / static_cast<float>(release));
        if (pitchMoves && j % kControlSamples == 0) {
            const double t = static_cast<double>(j) / kRate;
            const double frequency = base * Semitones(v.slide * t + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t));
            step = std::clamp(frequency, 1.0, 20000.0) / kRate;
        }
        out[start + j] += osc.Next(step, v.duty) * envelope;
    }
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& mix, float volume) {
    std::vector<std::int16_t> pcm(mix.size());
    const float gain = volume * kHeadroom;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Loud mixes are cut to full scale here, because a value beyond it would not fit in 16
        // bits.
        const float x = std::clamp(mix[i] * gain, -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lrint(x * 32767.0f));
    }
    return pcm;
}

// Going through 32 unsigned bits keeps a negative seed from filling the upper half. Seed 1 gives
// its voices 7919, 7920 and so on, while seed 2 starts at 15838, so their few voices never share a
// value.
std::uint64_t VoiceSeed(int seed, std::size_t voice) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 7919u + voice;
}

}  // namespace

// A description that fails is logged and added to `errors`, and the loop moves on, so one bad file
// does not cost the others.
SoundSynth::Library SoundSynth::Load(const Resources& resources) {
    Library library;
    for (const std::string& path : resources.List("Sounds")) {
        const std::string file = path + ".json";
        // Without a slash rfind returns npos, and adding 1 wraps to 0, which takes the whole path.
        const std::string name = path.substr(path.rfind('/') + 1);
        std::optional<std::string> error;
        SoundDescription description;
        if (auto text = resources.ReadText(path)) {
            error = SoundDescription::Parse(name, *text, description);
        } else {
            error = "cannot be read";
        }
        if (error) {
            std::string message = "sound " + file + ": " + *error;
            Log::Error(message);
            library.errors.push_back(std::move(message));
            continue;
        }
        library.sounds.push_back(std::move(description));
    }
    return library;
}

std::vector<std::int16_t> SoundSynth::Render(const SoundDescription& description) {
    return description.isTune ? RenderTune(description.tune) : RenderEffect(description.effect);
}

std::vector<std::vector<std::int16_t>> SoundSynth::RenderAll(const std::vector<SoundDescription>& descriptions) {
    std::vector<std::vector<std::int16_t>> clips(descriptions.size());
    // Tunes take most of the time; taking clips one by one from a shared counter keeps every
    // worker busy until the last one is done.
    std::atomic<std::size_t> next{0};
    // next++ hands each index to one worker, and the vector is already at full size, so each
    // writes its own element without a lock.
    auto work = [&] {
        for (std::size_t i = next++; i < descriptions.size(); i = next++) clips[i] = Render(descriptions[i]);
    };
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0, and subtracting 1 from that would wrap to a huge number.
    const unsigned helpers = std::min(3u, cores > 1 ? cores - 1 : 0u);
    {
        std::vector<std::jthread> workers;
        // The calling thread renders too, so two clips need only one helper.
        for (unsigned i = 0; i < helpers && i + 1 < descriptions.size(); ++i) {
            try {
                workers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no thread to be had: this one renders the rest
            }
        }
        work();
    }  // joined here, before the clips are handed back
    return clips;
}

std::vector<std::int16_t> SoundSynth::RenderEffect(const SoundEffect& effect) {
    std::vector<float> mix(effect.SampleCount(), 0.0f);
    for (std::size_t i = 0; i < effect.voices.size(); ++i) AddEffectVoice(effect.voices[i], VoiceSeed(effect.seed, i), mix);
    return ToPcm(mix, effect.volume);
}

// Each voice is laid out on its own line first, then filtered and folded into the mix, because its
// last release can run past the loop's end.
std::vector<std::int16_t> SoundSynth::RenderTune(const SoundTune& tune) {
    const std::size_t total = tune.SampleCount();
    const std::size_t loopLength = tune.StepSample(tune.steps);
    std::vector<float> mix(total, 0.0f);
    std::vector<float> line;
    for (std::size_t vi = 0; vi < tune.voices.size(); ++vi) {
        const TuneVoice& v = tune.voices[vi];
        // A voice without steps would keep the repeat loop below from advancing.
        if (v.steps <= 0 || loopLength == 0) continue;
        line.assign(loopLength + SecondsToSamples(v.release), 0.0f);
        // One source serves all notes of the voice, so drum hits differ from each other while the
        // tune renders the same every time.
        Random noise(VoiceSeed(tune.seed, vi));
        // A voice shorter than the tune repeats under it (a bass riff under a longer melody).
        for (int base = 0; base < tune.steps; base += v.steps) {
            for (const TuneNote& note : v.parsedNotes) {
                const int step = base + note.step;
                // The parser appends notes in step order, so the rest of this pass lies beyond the
                // end as well.
                if (step >= tune.steps) break;
                // Cuts a note at the tune's end: in 16 steps, a 6-step voice's third pass starts
                // at 12, and a 3-step note at its step 3 keeps 1 step.
                const int length = std::min(note.length, tune.steps - step);
                const std::size_t start = tune.StepSample(step);
                // Taking the difference of two grid positions makes a note's span end exactly
                // where the next step begins.
                const std::size_t span = tune.StepSample(step + length) - start;
                const auto gate = static_cast<std::size_t>(std::lround(static_cast<double>(span) * v.gate));
                AddTuneNote(v, note.key, start, gate, noise, line);
            }
        }
        if (v.lowPass > 0) {
            OnePole filter;
            const float k = OnePole::Coefficient(v.lowPass);
            for (float& sample : line) sample = filter.LowPass(sample, k);
        }
        // A looping tune's last release rings on into its first bar, so the seam is not heard.
        const std::size_t wrap = tune.loop ? loopLength : total;
        // A release longer than the loop wraps more than once. A tune played once needs one pass,
        // since `total` already includes the longest release.
        for (std::size_t k = 0; k < line.size(); k += wrap) {
            const std::size_t count = std::min(line.size() - k, wrap);
            for (std::size_t i = 0; i < count; ++i) mix[i] += line[k + i] * v.volume;
            if (!tune.loop) break;
        }
    }
    return ToPcm(mix, tune.volume);
}

}  // namespace sv
