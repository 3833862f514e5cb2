// Sound: clips synthesized from their descriptions (the same every run, as long as described,
// broken files named with their field), the note text of tunes, the audio device with and
// without a sound card, and the clips the game ships.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/AudioDevice.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SoundSynth.h"

namespace sv {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

// Folds the samples into one 64-bit number with an xor and a multiply for each, so both the values
// and their order count. The multiply wraps on overflow, which unsigned arithmetic defines. The
// pinned number in the first test depends on both constants here, so changing either means pinning
// again.
std::uint64_t Hash(const std::vector<std::int16_t>& samples) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int16_t s : samples) {
        // Going through the unsigned 16-bit type keeps a negative sample to its own 16 bits: -1
        // enters as 65535 instead of being sign-extended over the whole hash.
        h ^= static_cast<std::uint16_t>(s);
        h *= 1099511628211ull;
    }
    return h;
}

// A parse error fails the test but does not stop it, so the caller still gets the description in
// whatever state Parse left it. The error is dereferenced only on failure, since gtest evaluates
// the streamed message only then.
SoundDescription MustParse(const std::string& text, const std::string& name = "clip") {
    SoundDescription d;
    auto error = SoundDescription::Parse(name, text, d);
    EXPECT_FALSE(error) << *error;
    return d;
}

// Loudest absolute sample in the half-open range from..to, with the end clamped to the clip. A
// range that starts past the end gives 0, so a check for silence means something only where the
// clip is known to reach that far.
int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    // Widening to int first lets -32768 come out as 32768, which 16 bits could not hold.
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

// Square and seeded noise only: no library maths, so the samples are the same bit for bit on
// every machine and the pinned hash guards against the synthesis changing by accident.
const char* kPlainEffect = R"({"effect": {"seed": 5, "volume": 0.8, "voices": [
    {"wave": "square", "frequency": 441, "duty": 0.25, "attack": 0.01, "sustain": 0.05, "decay": 0.1},
    {"wave": "noise", "frequency": 2205, "sustain": 0.02, "decay": 0.05, "volume": 0.5, "delay": 0.03}]}})";

TEST(SoundSynthTest, SameDescriptionGivesTheSameSamples) {
    SoundDescription d = MustParse(kPlainEffect);
    std::vector<std::int16_t> first = SoundSynth::Render(d);
    // Parses the text a second time, so parsing has to be as repeatable as rendering.
    EXPECT_EQ(SoundSynth::Render(MustParse(kPlainEffect)), first);
    // Equality between two runs would not notice a change that affects both alike; the pinned
    // number does. On failure the new hash is printed in hex, while the constant here is decimal.
    EXPECT_EQ(Hash(first), 12072459276337696054ull) << std::hex << Hash(first);

    // The noise comes from the seed, not from the game's chance or the clock.
    SoundDescription reseeded = d;
    // Only the seed differs from the first description, so a difference in the samples can come
    // from nothing else.
    reseeded.effect.seed = 6;
    EXPECT_NE(SoundSynth::Render(reseeded), first);

    // Rendering many clips at once shares the work out but gives each the same samples.
    SoundDescription tune = MustParse(R"({"tune": {"voices": [{"wave": "noise", "notes": "C6 D6 E6"}]}})");
    // Mixes effects with a tune and repeats two entries, so a result that lands in the wrong slot
    // or is disturbed by its neighbours shows up against the single render.
    std::vector<SoundDescription> all = {d, reseeded, tune, d, tune};
    std::vector<std::vector<std::int16_t>> rendered = SoundSynth::RenderAll(all);
    // Has to be fatal, because the loop below indexes the rendered clips by the positions in the
    // input.
    ASSERT_EQ(rendered.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(rendered[i], SoundSynth::Render(all[i])) << i;
}

TEST(SoundSynthTest, ClipLastsAsLongAsItsDescriptionSays) {
    // The expected length is in samples, at 44100 to the second: 0.01 s is 441 and 0.1 s is 4410.
    struct Case {
        const char* what;
        const char* text;
        std::size_t samples;
    };
    // In the second case the late voice ends at 22050 + 882 + 882 = 23814, well past the first
    // voice's 8820, so the clip takes the latest end and not the longest voice. At 120 bpm a beat
    // is 0.5 s, so four steps make 22050 samples. A loop adds nothing for its release, while the
    // jingle adds 0.25 s, or 11025. In the last case the eight-step voice sets the length of 1 s,
    // although the other has two steps.
    const Case cases[] = {
        {"attack + sustain + decay", R"({"effect": {"voices": [{"attack": 0.01, "sustain": 0.1, "decay": 0.2}]}})",
         441 + 4410 + 8820},
        {"the latest voice's end, delay included",
         R"({"effect": {"voices": [{"sustain": 0.1, "decay": 0.1}, {"sustain": 0.02, "decay": 0.02, "delay": 0.5}]}})",
         22050 + 882 + 882},
        {"a loop is exactly its steps: 4 steps at 120 bpm, 4 to a beat",
         R"({"tune": {"tempo": 120, "voices": [{"notes": "C4 D4 E4 F4", "release": 0.5}]}})", 22050},
        {"a jingle keeps its last release",
         R"({"tune": {"tempo": 120, "loop": false, "voices": [{"notes": "C4 D4 E4 F4", "release": 0.25}]}})",
         22050 + 11025},
        {"a short voice repeats under the longest one",
         R"({"tune": {"tempo": 120, "voices": [{"notes": "C4:8"}, {"notes": "C2 -"}]}})", 44100},
    };
    for (const Case& c : cases) {
        SoundDescription d = MustParse(c.text);
        // The predicted count and the rendered size are checked separately, because the length is
        // known from the description before any sample exists.
        EXPECT_EQ(d.SampleCount(), c.samples) << c.what;
        EXPECT_EQ(SoundSynth::Render(d).size(), c.samples) << c.what;
    }

    // The envelope itself: silent at the start of the attack, full in the sustain, faded by the end.
    SoundDescription d = MustParse(R"({"effect": {"voices": [{"attack": 0.01, "sustain": 0.1, "decay": 0.2}]}})");
    std::vector<std::int16_t> pcm = SoundSynth::Render(d);
    EXPECT_EQ(pcm.front(), 0);
    // The attack takes the first 441 samples, so this window covers exactly the 4410 samples of
    // the sustain.
    EXPECT_GT(Peak(pcm, 441, 441 + 4410), 16000);
    // Looks at the last 100 of the decay's 8820 samples, where the sound must be all but gone.
    EXPECT_LT(Peak(pcm, pcm.size() - 100, pcm.size()), 50);
}

TEST(SoundSynthTest, LoopingTuneRingsOnIntoItsStartAndShortVoicesRepeat) {
    // The last note's release wraps to the start, so the seam of the loop is not a click.
    SoundDescription loop = MustParse(
        R"({"tune": {"tempo": 120, "voices": [{"notes": "- - - C5", "gate": 1, "sustain": 1, "release": 0.1}]}})");
    // The note fills the fourth step, and gate 1 holds it up to the clip's end, at 22050 samples.
    // Its release of 0.1 s, 4410 samples, therefore has nowhere to go but the start of the loop.
    std::vector<std::int16_t> pcm = SoundSynth::Render(loop);
    EXPECT_GT(Peak(pcm, 0, 2000), 1000);
    // Silence is expected from the end of the wrapped release at 4410 up to 16536, just before the
    // note starts at 16537.5.
    EXPECT_EQ(Peak(pcm, 4410, 3 * 5512), 0);

    // A one-step bass under an eight-step line sounds on every other step.
    SoundDescription tiled =
        MustParse(R"({"tune": {"tempo": 120, "voices": [{"notes": "-:8"}, {"notes": "C3 -", "gate": 0.5, "release": 0}]}})");
    pcm = SoundSynth::Render(tiled);
    // A step is really 5512.5 samples. Rounding down puts the window for step 7 only 3.5 samples
    // early, which the 10-sample margin below absorbs.
    const std::size_t step = 5512;
    for (int s = 0; s < 8; ++s) {
        // Ends a third of the way into the step, about 1837 samples, so it stays inside the half
        // step that gate 0.5 lets the note sound.
        const int peak = Peak(pcm, s * step + 10, s * step + step / 3);
        // The two-step bass pattern is its note and then a rest, repeated four times under the
        // eight steps. With a release of 0 nothing may spill into the odd steps.
        if (s % 2 == 0) {
            EXPECT_GT(peak, 1000) << "step " << s;
        } else {
            EXPECT_EQ(peak, 0) << "step " << s;
        }
    }
}

TEST(SoundSynthTest, NoteTextReadsIntoStepsAndLengths) {
    // A note gives its first step, its length in steps and its key number, where C4 is 60 and each
    // semitone adds one. The step total is kept apart from the notes because rests count towards
    // it too.
    struct Case {
        const char* notes;
        std::vector<TuneNote> expected;  // step, length, key
        int steps;
    };
    // Bars take no time, and sharps and flats meet on one key: c#5 and Db5 are both 73. In "C4:3 .
    // - E4" the dot stretches the note from 3 steps to 4, the rest takes step 4, and E4 starts at
    // step 5, for 6 in all. After a rest the dot lengthens the rest, so G2 starts at step 2. "[C4
    // -]x3 D4:2" is three times two steps plus two, making 8. A voice of rests alone has no notes
    // but keeps its 16 steps.
    const Case cases[] = {
        {"A4 C5 | c#5 Db5", {{0, 1, 69}, {1, 1, 72}, {2, 1, 73}, {3, 1, 73}}, 4},
        {"C4:3 . - E4", {{0, 4, 60}, {5, 1, 64}}, 6},
        {"- . G2", {{2, 1, 43}}, 3},
        {"[C4 -]x3 D4:2", {{0, 1, 60}, {2, 1, 60}, {4, 1, 60}, {6, 2, 62}}, 8},
        {"[[C4]x2 E4]x2", {{0, 1, 60}, {1, 1, 60}, {2, 1, 64}, {3, 1, 60}, {4, 1, 60}, {5, 1, 64}}, 6},
        {"-:16", {}, 16},
    };
    for (const Case& c : cases) {
        SoundDescription d =
            MustParse(std::string(R"({"tune": {"voices": [{"notes": ")") + c.notes + R"("}]}})");
        // Fatal, because the next line takes a reference to the first voice.
        ASSERT_EQ(d.tune.voices.size(), 1u);
        const TuneVoice& v = d.tune.voices[0];
        // The sizes must agree before the loop indexes both lists. Being fatal, a mismatch here
        // also ends the test for the cases that follow.
        ASSERT_EQ(v.parsedNotes.size(), c.expected.size()) << c.notes;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(v.parsedNotes[i].step, c.expected[i].step) << c.notes << " note " << i;
            EXPECT_EQ(v.parsedNotes[i].length, c.expected[i].length) << c.notes << " note " << i;
            EXPECT_EQ(v.parsedNotes[i].key, c.expected[i].key) << c.notes << " note " << i;
        }
        EXPECT_EQ(v.steps, c.steps) << c.notes;
    }
}

class SoundFilesTest : public ::testing::Test {
protected:
    // The log's settings are shared by the whole process, so whatever is changed here has to be
    // put back in TearDown.
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level level, std::string_view line) {
            // Info lines are dropped, so the tests can look at the last line or count lines
            // without routine messages getting in between. The view is copied into a string of its
            // own.
            if (level != Log::Level::Info) logLines.emplace_back(line);
        });
    }
    void TearDown() override {
        // The capture holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }
    void Write(const std::string& name, const std::string& text) { WriteBytes(root + "/Sounds/" + name + ".json", text); }

    // Members are initialized in the order they are declared: the root path is built from the
    // folder and the resources from the path, so these three must stay in this order.
    TempFolder folder;
    std::string root = folder / "Resources";
    Resources resources{root};
    std::vector<std::string> logLines;
};

TEST_F(SoundFilesTest, BadDescriptionIsLeftOutWithAMessageNamingFileAndField) {
    // Both field and why are looked for as parts of the message, so the wording around them may
    // change freely.
    struct Case {
        const char* text;
        const char* field;
        const char* why;
    };
    // Positions in note text count from 1, which puts H4 in "C4 H4" at character 4. A sustain and
    // decay of 15 s each add up to 30 s, over the limit of 20. G9 is accepted as written and fails
    // only when transposed up by one, so the error must name voice 1 and not voice 0. Three nested
    // x64 repeats ask for 64 * 64 * 64 = 262144, over 65536; the case is tried with notes and with
    // rests, since rests make steps without adding notes.
    const Case cases[] = {
        {R"({"effect": {"voices": [{"wave": "sqare"}]}})", "effect.voices[0].wave", "unknown wave \"sqare\""},
        {R"({"effect": {"voices": [{"frequncy": 300}]}})", "effect.voices[0].frequncy", "unknown field"},
        {R"({"effect": {"voices": [{}, {"decay": "long"}]}})", "effect.voices[1].decay", "expected a number"},
        {R"({"effect": {"voices": [{"duty": 1.5}]}})", "effect.voices[0].duty", "outside 0 to 1"},
        {R"({"effect": {"voices": []}})", "effect.voices", "at least one voice"},
        {R"({"effect": {"voices": [{"sustain": 0, "decay": 0}]}})", "effect:", "lasts no time"},
        {R"({"effect": {"voices": [{"sustain": 15, "decay": 15}]}})", "effect:", "longer than 20 s"},
        {R"({"tune": {"tempo": 0, "voices": [{"notes": "C4"}]}})", "tune.tempo", "outside"},
        {R"({"tune": {"voices": [{"notes": "C4 H4"}]}})", "tune.voices[0].notes", "unknown note \"H4\" at character 4"},
        {R"({"tune": {"voices": [{"notes": "[C4 D4"}]}})", "tune.voices[0].notes", "without its \"]\""},
        {R"({"tune": {"voices": [{"notes": "C4 ]x2"}]}})", "tune.voices[0].notes", "without its \"[\""},
        {R"({"tune": {"voices": [{"notes": "C4:0"}]}})", "tune.voices[0].notes", "expected a count"},
        {R"({"tune": {"voices": [{"notes": "G9"}, {"notes": "G9", "transpose": 1}]}})", "tune.voices[1].notes",
         "outside the playable range"},
        // Nested repeats must not be a way to ask for gigabytes.
        {R"({"tune": {"voices": [{"notes": "[[[C4]x64]x64]x64"}]}})", "tune.voices[0].notes", "65536"},
        {R"({"tune": {"voices": [{"notes": "[[[-]x64]x64]x64"}]}})", "tune.voices[0].notes", "longer than 65536 steps"},
        {R"({"tune": {"voices": [{"notes": "C4"}]}, "effect": {"voices": [{}]}})", "effect, tune", "not both"},
        {R"({"comment": "nothing else"})", "document", "needs an \"effect\" or a \"tune\""},
        {R"({"effect": )", "", "invalid JSON"},
    };
    // One voice with no fields is a complete effect, because every field has a default. It sits
    // beside each bad file to show that one failure does not take the others along.
    Write("good", R"({"effect": {"voices": [{}]}})");
    for (const Case& c : cases) {
        Write("bad", c.text);
        // Loads afresh for each case, after the same bad file has been written with the next text.
        SoundSynth::Library library = SoundSynth::Load(resources);
        ASSERT_EQ(library.errors.size(), 1u) << c.text;
        const std::string& message = library.errors[0];
        EXPECT_NE(message.find("Sounds/bad.json: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
        ASSERT_EQ(library.sounds.size(), 1u) << "the good file still loads";
        EXPECT_EQ(library.sounds[0].name, "good");
        // Lines from earlier cases stay in the list, so only the last one is compared. The empty
        // check comes first because back() needs at least one line.
        EXPECT_FALSE(logLines.empty() || logLines.back() != message) << "the message is logged";
    }
}

class AudioDeviceTest : public SoundFilesTest {
protected:
    void SetUp() override {
        // The base set-up has to run as well, as it installs the log capture that the tests count
        // lines from.
        SoundFilesTest::SetUp();
        Write("shot", R"({"effect": {"voices": [{"wave": "noise", "sustain": 0.02, "decay": 0.05}]}})");
        // At 240 bpm a beat is 0.25 s, and four steps make one beat, which is the length
        // PlayAndCheck expects.
        Write("theme", R"({"tune": {"tempo": 240, "voices": [{"notes": "C4 E4 G4 C5"}]}})");
        Write("jingle", R"({"tune": {"loop": false, "voices": [{"notes": "C5:2"}]}})");
    }

    // The same calls, checked the same way, with and without a device behind them.
    static void PlayAndCheck(AudioDevice& audio) {
        // The names come back in alphabetical order, not in the order SetUp wrote the files. The
        // play counts further down are totals, so the device passed in must be a new one.
        EXPECT_EQ(audio.ClipNames(), (std::vector<std::string>{"jingle", "shot", "theme"}));
        EXPECT_DOUBLE_EQ(audio.ClipSeconds("theme"), 0.25);
        EXPECT_EQ(audio.ClipSeconds("nothing"), 0.0);

        EXPECT_TRUE(audio.PlayMusic("theme"));
        EXPECT_EQ(audio.musicName(), "theme");
        EXPECT_TRUE(audio.musicLooping()) << "a looping tune loops by default";
        EXPECT_TRUE(audio.musicPlaying());
        audio.PauseMusic();
        EXPECT_TRUE(audio.musicPaused());
        EXPECT_FALSE(audio.musicPlaying());
        audio.ResumeMusic();
        EXPECT_TRUE(audio.musicPlaying());

        // A failed request must leave the running music as it is, its name and its playing state
        // alike.
        EXPECT_FALSE(audio.PlayMusic("missing")) << "an unknown clip changes nothing";
        EXPECT_EQ(audio.musicName(), "theme");
        EXPECT_TRUE(audio.musicPlaying());

        EXPECT_TRUE(audio.PlayMusic("jingle"));
        EXPECT_FALSE(audio.musicLooping()) << "a jingle plays once";
        // The explicit false overrides the clip's own wish to loop. Setting a clip also ends
        // whatever was playing, here the jingle.
        EXPECT_TRUE(audio.SetMusic("theme", false));
        EXPECT_FALSE(audio.musicPlaying()) << "setting the clip does not start it";
        // This overload takes no name: it starts the clip that was set last and keeps the looping
        // choice made with it.
        audio.PlayMusic(0.5f);
        EXPECT_TRUE(audio.musicPlaying());
        EXPECT_FALSE(audio.musicLooping());
        audio.StopMusic(0.25f);
        // The music counts as stopped as soon as the call returns, even with a time given.
        EXPECT_FALSE(audio.musicPlaying());
        EXPECT_FALSE(audio.musicPaused());
        audio.PauseMusic();
        EXPECT_FALSE(audio.musicPaused()) << "stopped music has nothing to pause";

        // Far more shots than channels, as a busy fight asks for.
        for (int i = 0; i < 40; ++i) EXPECT_TRUE(audio.PlayEffect("shot", 0.5f));
        EXPECT_TRUE(audio.PlayEffect("jingle"));
        EXPECT_FALSE(audio.PlayEffect("missing"));
        EXPECT_FALSE(audio.PlayEffect("missing"));
        // 40 shots and one jingle make 41; the two requests for an unknown clip are not counted.
        EXPECT_EQ(audio.effectsPlayed(), 41);
        EXPECT_EQ(audio.EffectPlays("shot"), 40);
        EXPECT_EQ(audio.EffectPlays("missing"), 0);
        EXPECT_EQ(audio.lastEffect(), "jingle");

        // Volumes are clamped to the range 0 to 1 instead of being refused.
        audio.SetEffectsVolume(1.5f);
        EXPECT_EQ(audio.effectsVolume(), 1.0f);
        audio.SetMusicVolume(-1.0f);
        EXPECT_EQ(audio.musicVolume(), 0.0f);

        audio.PlayMusic("theme");
        audio.SetPaused(true);
        EXPECT_TRUE(audio.PlayEffect("shot")) << "asked while the program is away: counted, not heard";
        audio.SetPaused(false);
        EXPECT_TRUE(audio.musicPlaying());
        audio.StopEffects();
        // The shot asked for while paused brings the total from 41 to 42, and stopping the effects
        // does not reset it.
        EXPECT_EQ(audio.effectsPlayed(), 42);
    }
};

TEST_F(AudioDeviceTest, SilentDeviceKeepsTrackOfWhatWasAsked) {
    AudioDevice audio(false, resources);
    EXPECT_FALSE(audio.open());
    EXPECT_TRUE(audio.loadErrors().empty());
    PlayAndCheck(audio);
    // PlayAndCheck asks to play "missing" three times, once as music and twice as an effect, yet
    // one line is expected. The search includes the quotation marks, so it matches the clip's name
    // and not the plain word.
    const auto missing = std::count_if(logLines.begin(), logLines.end(),
                                       [](const std::string& line) { return line.find("\"missing\"") != std::string::npos; });
    EXPECT_EQ(missing, 1) << "an unknown clip is logged once, not on every call";
}

TEST_F(AudioDeviceTest, DummyDriverOpensTheRealMixerOrFallsBackSilently) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Must happen before the first device is created. A driver already chosen in the environment
    // is respected, and in that case it is not removed at the end either.
    if (!driver) setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        AudioDevice audio(true, resources);
        PlayAndCheck(audio);
        // Whether the mixer opens depends on the machine. The checks above hold either way, but
        // the one on a second device makes sense only when the first really has the mixer.
        if (audio.open()) {
            // The mixer is one per process: a second device runs silently beside the first.
            AudioDevice second(true, resources);
            EXPECT_FALSE(second.open());
            EXPECT_TRUE(second.PlayEffect("shot"));
        }
    }
    // Closing the first hands the mixer back.
    AudioDevice again(true, resources);
    again.PlayEffect("shot");
    again.PlayMusic("theme");
    // Counts belong to the device object: this one starts from zero even though the first device
    // played 42 effects.
    EXPECT_EQ(again.effectsPlayed(), 1);
    if (!driver) unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioContentTest, EveryClipTheGameNamesIsThereAndSoundsDistinct) {
    // Load errors are reported as test failures below, so they need not appear on stderr as well.
    Log::SetStderrEnabled(false);
    Resources resources(STORMVALE_RESOURCES);
    SoundSynth::Library library = SoundSynth::Load(resources);
    Log::SetStderrEnabled(true);
    for (const std::string& error : library.errors) ADD_FAILURE() << error;

    const std::set<std::string> loopingMusic = {"musicHome", "musicStartScreen", "musicStage1", "musicStage1Boss",
                                                "musicStage2", "musicStage2Boss", "musicStage3", "musicStage3Boss"};
    const std::set<std::string> onceMusic = {"musicIntro", "victory", "defeat"};
    // The names must match the clip names letter for letter, odd spellings included.
    const std::set<std::string> effects = {
        "btnAccept", "btnCancel", "btnMapSwipe", "btnScreenSwitch", "upgradeSucces", "gunM", "gunS", "gunF", "gunC",
        "gunL", "gunH", "weapondSwitch", "weapondOutOffArmor", "cHit", "grenadeHit", "enemyDie", "bomberShieldHit",
        "normalMechanicDead", "creatureDead", "hhIntro", "hhStorm", "hhMegaflare", "hhSwipe", "hhCanon", "hhDead",
        "sqIntro", "sqMove", "sqWeaponSwitch", "sqShoot", "sqLazer", "sqBirth", "sqDead", "kcIntro", "kcSpit",
        "kcSlam", "kcRush"};
    // Collects every loaded name for the check in the other direction. The loop can only judge
    // clips that exist, so a missing one has to be found by going through the lists afterwards. A
    // clip on none of the lists still has to pass the loudness and distinctness checks.
    std::set<std::string> found;
    for (const SoundDescription& d : library.sounds) {
        found.insert(d.name);
        if (loopingMusic.contains(d.name)) {
            EXPECT_TRUE(d.loopsByDefault()) << d.name;
        }
        if (onceMusic.contains(d.name)) {
            EXPECT_TRUE(d.isTune && !d.loopsByDefault()) << d.name;
        }
        if (effects.contains(d.name)) {
            EXPECT_FALSE(d.isTune) << d.name;
            EXPECT_LT(d.Seconds(), 2.0) << d.name << " is an effect, it should be short";
        }
    }
    for (const auto* names : {&loopingMusic, &onceMusic, &effects}) {
        for (const std::string& name : *names) EXPECT_TRUE(found.contains(name)) << "no clip " << name;
    }

    // The results keep the order of the input, which is what lets the loop below pair each clip
    // with its name by index.
    std::vector<std::vector<std::int16_t>> clips = SoundSynth::RenderAll(library.sounds);
    std::set<std::uint64_t> hashes;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string& name = library.sounds[i].name;
        EXPECT_GT(Peak(clips[i], 0, clips[i].size()), 3000) << name << " is too quiet to hear";
        // Counts samples sitting at full scale. A few may touch the limit as ordinary peaks, so up
        // to 8 are allowed before the clip counts as distorted.
        const auto flat = std::count_if(clips[i].begin(), clips[i].end(),
                                        [](std::int16_t s) { return s == 32767 || s == -32767; });
        EXPECT_LE(flat, 8) << name << " clips";
        hashes.insert(Hash(clips[i]));
    }
    // Equal hashes collapse into one entry of the set, so a single pair of identical clips leaves
    // it one short of the clip count.
    EXPECT_EQ(hashes.size(), clips.size()) << "two clips sound the same";
}

}  // namespace
}  // namespace sv
