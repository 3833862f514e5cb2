/*
 * Turns the JSON text of one clip into a checked SoundDescription and works out how many samples
 * it lasts. Parse fills a local description through the Reflect methods, requires exactly one of
 * effect and tune, and hands it to CheckEffect or CheckTune. Those test ranges and also fill the
 * derived fields: waveKind, and for tunes parsedNotes and steps. A tune's SampleCount reads steps,
 * so it means something only after that check. The caller's object is written last, when nothing
 * has failed.
 */
#include "platform/SoundDescription.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/RecordJson.h"

namespace sv {
namespace {

// Bounds that keep a mistyped number from asking for minutes of audio or a silent clip.
constexpr double kMaxEffectSeconds = 20.0;
constexpr double kMaxTuneSeconds = 300.0;
// The messages in CheckEffect and CheckTune spell out this 8, so they change together with it.
constexpr std::size_t kMaxVoices = 8;
// Caps both the steps and the notes of one voice, 65536 of each, so nested repeats cannot grow
// without end.
constexpr int kMaxSteps = 1 << 16;
constexpr int kMaxGroupDepth = 8;

// to_chars gives the shortest text that reads back as the same double, whatever the locale, so
// 20.0 prints as 20. The longest such text fits in the 32 characters.
std::string Number(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Collects the first fault found; later checks do nothing once one is known.
class Checker {
public:
    void Range(const std::string& path, double value, double low, double high) {
        if (error) return;
        // Written as a negated "inside" test so that NaN, which fails every comparison, is
        // reported too.
        if (!(value >= low && value <= high)) {
            error = path + ": " + Number(value) + " is outside " + Number(low) + " to " + Number(high);
        }
    }
    void Fail(const std::string& path, const std::string& why) {
        if (!error) error = path + ": " + why;
    }
    std::optional<std::string> error;
};

std::optional<SynthWave> WaveFromName(std::string_view name) {
    if (name == "square") return SynthWave::Square;
    if (name == "saw") return SynthWave::Saw;
    if (name == "triangle") return SynthWave::Triangle;
    if (name == "sine") return SynthWave::Sine;
    if (name == "noise") return SynthWave::Noise;
    return std::nullopt;
}

// Stores the enum form of the wave name for the synth; an unknown name leaves `out` as it was and
// records the fault.
void CheckWave(Checker& check, const std::string& path, const std::string& wave, SynthWave& out) {
    if (auto kind = WaveFromName(wave)) {
        out = *kind;
    } else {
        check.Fail(path + ".wave", "unknown wave \"" + wave + "\" (square, saw, triangle, sine or noise)");
    }
}

// The note text of a tune voice. Items are separated by spaces:
//   C4 D#4 Eb4   a note for one step (letter, optional # or b, octave)
//   C4:3         a note held for three steps
//   .            the note before held one step longer (after a rest: one more step of rest)
//   - or -:4     a rest of one (or four) steps
//   |            a bar line, for the reader only
//   [ ... ]x4    the items inside, four times
class NoteParser {
public:
    // Notes are appended to `out`, so the caller clears it first. The text is only viewed and has
    // to outlive the parser.
    NoteParser(std::string_view text, std::vector<TuneNote>& out) : text_(text), out_(out) {}

    // Items stops at a closing bracket as well as at the end of the text. At the top level no
    // group is open, so text left over means a stray bracket. A voice of bar lines alone has no
    // steps and is refused; one made only of rests is accepted.
    std::optional<std::string> Run() {
        if (!Items(0)) return error_;
        if (pos_ < text_.size()) return std::string("a \"]\" without its \"[\"");
        if (step_ == 0) return std::string("has no steps");
        return std::nullopt;
    }
    int steps() const { return step_; }

private:
    // Reads items until the end or a closing bracket, which it leaves for the caller to consume.
    // It calls itself for each group, and every other branch moves pos_ forward or fails, so the
    // loop ends. False means error_ is set.
    bool Items(int depth) {
        while (true) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] == ']') return true;
            char c = text_[pos_];
            if (c == '|') {
                ++pos_;
            } else if (c == '.') {
                ++pos_;
                // The last note grows only if it ends exactly at the current step. In "C4 . - ."
                // the first dot makes C4 two steps long; after the rest, the note ends at 2 while
                // step_ is 3, so the second dot only adds silence.
                if (!out_.empty() && out_.back().step + out_.back().length == step_) ++out_.back().length;
                if (!Advance(1)) return false;
            } else if (c == '-') {
                ++pos_;
                int length = 1;
                // Length leaves the 1 in place when no colon follows, so a bare dash is one step.
                if (!Length(length) || !Advance(length)) return false;
            } else if (c == '[') {
                // Bounds the recursion: eight groups may be open at once and a ninth is refused.
                if (depth + 1 > kMaxGroupDepth) return Fail("groups nested too deeply");
                ++pos_;
                // Repeat needs both marks, the first note to copy and the step where the group
                // began, so they are taken before the items inside are read.
                std::size_t firstNote = out_.size();
                int firstStep = step_;
                if (!Items(depth + 1)) return false;
                if (pos_ >= text_.size()) return Fail("a \"[\" without its \"]\"");
                ++pos_;
                int times = 1;
                // The count has to touch the bracket; without one the group plays once.
                if (pos_ < text_.size() && (text_[pos_] == 'x' || text_[pos_] == '*')) {
                    ++pos_;
                    if (!Count(times, 1, 64)) return false;
                }
                if (!Repeat(firstNote, firstStep, times)) return false;
            } else if (!Note()) {
                return false;
            }
        }
    }

    bool Note() {
        std::size_t start = pos_;
        // Octaves start at C, so A and B carry the highest offsets, although they come first in
        // the alphabet.
        static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
        if (letter < 'A' || letter > 'G') return Fail(UnknownItem(start));
        int key = kSemitone[letter - 'A'];
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '#' || text_[pos_] == 'b')) {
            // A sharp or flat may cross the octave: Cb4 is 60 - 1 = 59, the same key as B3.
            key += text_[pos_] == '#' ? 1 : -1;
            ++pos_;
        }
        // The octave is a single digit and is required. In "C10" the 0 left after it is no
        // separator, so the whole item is refused below.
        if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            return Fail(UnknownItem(start));
        }
        int octave = text_[pos_] - '0';
        ++pos_;
        // C4 gives 0 + 5 * 12 = 60 and A4 gives 9 + 60 = 69, the usual MIDI numbers.
        key += (octave + 1) * 12;
        int length = 1;
        if (!Length(length)) return false;
        // Notes need a space, a bar line or a closing bracket after them, so "C4D4" is an error
        // and not two notes.
        if (pos_ < text_.size() && !IsSeparator(text_[pos_])) return Fail(UnknownItem(start));
        if (!Fits(1)) return false;
        out_.push_back({step_, length, key});
        return Advance(length);
    }

    bool Length(int& length) {
        if (pos_ < text_.size() && text_[pos_] == ':') {
            ++pos_;
            return Count(length, 1, 256);
        }
        return true;
    }

    // Reads a run of digits at pos_. No digits, a number too large for int and one outside the
    // bounds all give the same message, with the position counted from 1.
    bool Count(int& value, int low, int high) {
        std::size_t start = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        auto result = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (start == pos_ || result.ec != std::errc() || value < low || value > high) {
            return Fail("expected a count from " + std::to_string(low) + " to " + std::to_string(high) +
                        " at character " + std::to_string(start + 1));
        }
        return true;
    }

    // Adds times - 1 shifted copies of a group that has already been read once. For "[C4 E4]x3"
    // the span is 2, so copies land 2 and 4 steps later and step_ goes from 2 to 6. Rests at the
    // group's end belong to the span and repeat with it.
    bool Repeat(std::size_t firstNote, int firstStep, int times) {
        const int span = step_ - firstStep;
        const std::size_t count = out_.size() - firstNote;
        for (int t = 1; t < times; ++t) {
            if (!Fits(count)) return false;
            for (std::size_t i = 0; i < count; ++i) {
                // Copied by value because push_back may move the vector's storage.
                TuneNote note = out_[firstNote + i];
                note.step += span * t;
                out_.push_back(note);
            }
        }
        return Advance(span * (times - 1));
    }

    // Comparing with the steps still free avoids adding first, so the sum cannot overflow. Failing
    // leaves step_ unchanged.
    bool Advance(int steps) {
        if (steps > kMaxSteps - step_) return Fail("longer than " + std::to_string(kMaxSteps) + " steps");
        step_ += steps;
        return true;
    }
    bool Fits(std::size_t moreNotes) {
        if (out_.size() + moreNotes > static_cast<std::size_t>(kMaxSteps)) {
            return Fail("more than " + std::to_string(kMaxSteps) + " notes");
        }
        return true;
    }

    static bool IsSeparator(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ']' || c == '|'; }
    void SkipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Quotes the whole item up to the next separator, so the message shows "H4:2" and not just the
    // letter that failed.
    std::string UnknownItem(std::size_t start) const {
        std::size_t end = start;
        while (end < text_.size() && !IsSeparator(text_[end])) ++end;
        return "unknown note \"" + std::string(text_.substr(start, end - start)) + "\" at character " +
               std::to_string(start + 1);
    }
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }

    std::string_view text_;
    std::vector<TuneNote>& out_;
    std::size_t pos_ = 0;
    int step_ = 0;
    std::string error_;
};

// Checks the ranges first and the total length last. The loop stops after the first voice with a
// fault, so the message points at the earliest one.
void CheckEffect(Checker& check, SoundEffect& effect) {
    check.Range("effect.volume", effect.volume, 0, 4);
    if (effect.voices.empty()) check.Fail("effect.voices", "needs at least one voice");
    if (effect.voices.size() > kMaxVoices) check.Fail("effect.voices", "more than 8 voices");
    for (std::size_t i = 0; i < effect.voices.size() && !check.error; ++i) {
        SynthVoice& v = effect.voices[i];
        const std::string p = "effect.voices[" + std::to_string(i) + "]";
        CheckWave(check, p, v.wave, v.waveKind);
        check.Range(p + ".frequency", v.frequency, 1, 20000);
        check.Range(p + ".slide", v.slide, -2000, 2000);
        check.Range(p + ".slideAccel", v.slideAccel, -20000, 20000);
        check.Range(p + ".arpeggio", v.arpeggio, -48, 48);
        check.Range(p + ".arpeggioTime", v.arpeggioTime, 0, kMaxEffectSeconds);
        check.Range(p + ".vibratoDepth", v.vibratoDepth, 0, 24);
        check.Range(p + ".vibratoRate", v.vibratoRate, 0, 100);
        check.Range(p + ".duty", v.duty, 0, 1);
        check.Range(p + ".dutySweep", v.dutySweep, -10, 10);
        check.Range(p + ".attack", v.attack, 0, kMaxEffectSeconds);
        check.Range(p + ".sustain", v.sustain, 0, kMaxEffectSeconds);
        check.Range(p + ".punch", v.punch, 0, 4);
        check.Range(p + ".decay", v.decay, 0, kMaxEffectSeconds);
        check.Range(p + ".lowPass", v.lowPass, 0, 22050);
        check.Range(p + ".lowPassSweep", v.lowPassSweep, -2000, 2000);
        check.Range(p + ".highPass", v.highPass, 0, 22050);
        check.Range(p + ".repeat", v.repeat, 0, kMaxEffectSeconds);
        check.Range(p + ".volume", v.volume, 0, 4);
        check.Range(p + ".delay", v.delay, 0, kMaxEffectSeconds);
    }
    // The length is computed only from values already known to be in range; an infinite time would
    // have no meaningful sample count.
    const std::size_t longest = check.error ? 0 : effect.SampleCount();
    if (!check.error && longest == 0) check.Fail("effect", "lasts no time: give a voice an attack, sustain or decay");
    // Delay, attack, sustain and decay may each be 20 s, so a voice within every single limit can
    // still reach 80 s.
    if (!check.error && longest > SecondsToSamples(kMaxEffectSeconds)) {
        check.Fail("effect", "lasts longer than " + Number(kMaxEffectSeconds) + " s");
    }
}

void CheckTune(Checker& check, SoundTune& tune) {
    check.Range("tune.tempo", tune.tempo, 20, 400);
    check.Range("tune.stepsPerBeat", tune.stepsPerBeat, 1, 16);
    check.Range("tune.volume", tune.volume, 0, 4);
    if (tune.voices.empty()) check.Fail("tune.voices", "needs at least one voice");
    if (tune.voices.size() > kMaxVoices) check.Fail("tune.voices", "more than 8 voices");
    // Rebuilt below as the longest voice's length, so it has to start from zero.
    tune.steps = 0;
    for (std::size_t i = 0; i < tune.voices.size() && !check.error; ++i) {
        TuneVoice& v = tune.voices[i];
        const std::string p = "tune.voices[" + std::to_string(i) + "]";
        CheckWave(check, p, v.wave, v.waveKind);
        check.Range(p + ".volume", v.volume, 0, 4);
        check.Range(p + ".duty", v.duty, 0, 1);
        check.Range(p + ".attack", v.attack, 0, 10);
        check.Range(p + ".decay", v.decay, 0, 10);
        check.Range(p + ".sustain", v.sustain, 0, 1);
        check.Range(p + ".release", v.release, 0, 10);
        check.Range(p + ".gate", v.gate, 0, 1);
        check.Range(p + ".slide", v.slide, -2000, 2000);
        check.Range(p + ".vibratoDepth", v.vibratoDepth, 0, 24);
        check.Range(p + ".vibratoRate", v.vibratoRate, 0, 100);
        check.Range(p + ".lowPass", v.lowPass, 0, 22050);
        check.Range(p + ".transpose", v.transpose, -48, 48);
        if (check.error) break;
        // NoteParser appends, so notes from an earlier check would otherwise stay in front.
        v.parsedNotes.clear();
        NoteParser parser(v.notes, v.parsedNotes);
        if (auto error = parser.Run()) {
            check.Fail(p + ".notes", *error);
            break;
        }
        v.steps = parser.steps();
        for (const TuneNote& note : v.parsedNotes) {
            // The limit applies to the key that will sound. C0 is 12 and G9 is 127, so Cb0, key
            // 11, passes only with an upward transpose. The transpose was checked above, which
            // keeps the sum small.
            int key = note.key + v.transpose;
            if (key < 12 || key > 127) {
                check.Fail(p + ".notes", "a note at step " + std::to_string(note.step + 1) +
                                             " is outside the playable range (C0 to G9 after transpose)");
                break;
            }
        }
        tune.steps = std::max(tune.steps, v.steps);
    }
    if (!check.error && tune.SampleCount() > SecondsToSamples(kMaxTuneSeconds)) {
        check.Fail("tune", "lasts longer than " + Number(kMaxTuneSeconds) + " s");
    }
}

}  // namespace

// Rounds to the nearest sample, so 0.1 s becomes 4410. Zero, negative and NaN times all give 0,
// because the test asks for "greater than zero" and negates it.
std::size_t SecondsToSamples(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * kAudioSampleRate));
}

// These names are the keys of the JSON file, and reading is strict, so a new field has to be
// listed here to be usable. waveKind is left out because CheckWave derives it.
void SynthVoice::Reflect(FieldVisitor& v) {
    v.Field("wave", wave);
    v.Field("frequency", frequency);
    v.Field("slide", slide);
    v.Field("slideAccel", slideAccel);
    v.Field("arpeggio", arpeggio);
    v.Field("arpeggioTime", arpeggioTime);
    v.Field("vibratoDepth", vibratoDepth);
    v.Field("vibratoRate", vibratoRate);
    v.Field("duty", duty);
    v.Field("dutySweep", dutySweep);
    v.Field("attack", attack);
    v.Field("sustain", sustain);
    v.Field("punch", punch);
    v.Field("decay", decay);
    v.Field("lowPass", lowPass);
    v.Field("lowPassSweep", lowPassSweep);
    v.Field("highPass", highPass);
    v.Field("repeat", repeat);
    v.Field("volume", volume);
    v.Field("delay", delay);
    v.Field("comment", comment);
}

std::size_t SynthVoice::StartSample() const { return SecondsToSamples(delay); }

std::size_t SynthVoice::EnvelopeSamples() const {
    return SecondsToSamples(attack) + SecondsToSamples(sustain) + SecondsToSamples(decay);
}

void SoundEffect::Reflect(FieldVisitor& v) {
    v.Field("seed", seed);
    v.Field("volume", volume);
    v.Field("voices", voices);
    v.Field("comment", comment);
}

// waveKind, parsedNotes and steps are absent here because CheckTune works them out from wave and
// notes.
void TuneVoice::Reflect(FieldVisitor& v) {
    v.Field("wave", wave);
    v.Field("notes", notes);
    v.Field("volume", volume);
    v.Field("duty", duty);
    v.Field("attack", attack);
    v.Field("decay", decay);
    v.Field("sustain", sustain);
    v.Field("release", release);
    v.Field("gate", gate);
    v.Field("slide", slide);
    v.Field("vibratoDepth", vibratoDepth);
    v.Field("vibratoRate", vibratoRate);
    v.Field("lowPass", lowPass);
    v.Field("transpose", transpose);
    v.Field("comment", comment);
}

void SoundTune::Reflect(FieldVisitor& v) {
    v.Field("tempo", tempo);
    v.Field("stepsPerBeat", stepsPerBeat);
    v.Field("loop", loop);
    v.Field("volume", volume);
    v.Field("seed", seed);
    v.Field("voices", voices);
    v.Field("comment", comment);
}

// At 120 beats per minute and 4 steps per beat this is 60 / 480 = 0.125 s. The range checks keep
// both factors above zero.
double SoundTune::StepSeconds() const { return 60.0 / (static_cast<double>(tempo) * stepsPerBeat); }

// Counts from the tune's start, so rounding never adds up. Steps of 5512.5 samples begin at 5513
// and 11025, while adding a rounded length twice would give 11026.
std::size_t SoundTune::StepSample(int step) const { return SecondsToSamples(step * StepSeconds()); }

float SoundTune::LongestRelease() const {
    float longest = 0.0f;
    for (const TuneVoice& v : voices) longest = std::max(longest, v.release);
    return longest;
}

std::optional<std::string> SoundDescription::Parse(std::string_view name, std::string_view text,
                                                   SoundDescription& out) {
    // Everything is read into a local copy, so `out` keeps its old value whenever an error is
    // returned.
    SoundDescription d;
    d.name = std::string(name);
    bool hasEffect = false;
    bool hasTune = false;
    RecordJson::Options options;
    // A misspelt field would otherwise be dropped silently and the sound would not change.
    options.strict = true;
    options.maxDepth = 8;
    options.maxListSize = 1024;
    auto error = RecordJson::Read(
        text,
        [&](FieldVisitor& v) {
            v.Field("comment", d.comment);
            v.Object("effect", [&](FieldVisitor& inner) {
                // The flag tells a section that was given from one left at its defaults, which the
                // filled struct alone cannot show.
                hasEffect = true;
                d.effect.Reflect(inner);
            });
            v.Object("tune", [&](FieldVisitor& inner) {
                hasTune = true;
                d.tune.Reflect(inner);
            });
        },
        options);
    if (error) return error;
    // Equal flags mean both sections or neither; hasEffect then picks the matching message.
    if (hasEffect == hasTune) {
        return std::string(hasEffect ? "effect, tune: a clip is an effect or a tune, not both"
                                     : "document: needs an \"effect\" or a \"tune\"");
    }
    d.isTune = hasTune;
    Checker check;
    if (d.isTune) CheckTune(check, d.tune);
    else CheckEffect(check, d.effect);
    if (check.error) return check.error;
    out = std::move(d);
    return std::nullopt;
}

// Voices overlap, so the effect ends with the one that finishes last, delay included. With no
// voices it is 0.
std::size_t SoundEffect::SampleCount() const {
    std::size_t longest = 0;
    for (const SynthVoice& v : voices) longest = std::max(longest, v.StartSample() + v.EnvelopeSamples());
    return longest;
}

// Sixteen steps of 0.125 s are 88200 samples; played once with a release of 0.05 s, 2205 more
// follow. `steps` is 0 until CheckTune has run.
std::size_t SoundTune::SampleCount() const {
    std::size_t count = StepSample(steps);
    if (!loop) count += SecondsToSamples(LongestRelease());
    return count;
}

std::size_t SoundDescription::SampleCount() const { return isTune ? tune.SampleCount() : effect.SampleCount(); }

// The cast keeps this from being an integer division, which would drop the fraction of a second.
double SoundDescription::Seconds() const { return static_cast<double>(SampleCount()) / kAudioSampleRate; }

}  // namespace sv
