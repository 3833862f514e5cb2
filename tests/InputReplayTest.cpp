// Replay files: what goes in comes back exactly, and damaged or foreign files are refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/InputReplay.h"

namespace sv {
namespace {

// Checks the replay text format from both sides. A sample run with touch, key, pad, scripted and
// pause events is written with ToText, read back with FromText and written again, and the two
// texts must match. The second test starts from the same good text, alters one thing per case and
// expects a refusal whose message names the reason. The edits search for exact lines of that text,
// so the sample's values and the cases must change together.
InputReplay Sample() {
    InputReplay r;
    r.content = "00ff00ff00ff00ff";
    r.scene = "Level 1";
    r.seed = 42;
    r.nowLocalTicks = 639335881749762299;
    r.flags = {{"--level", "1"}, {"--mode", "3"}};
    r.frames = 600;
    r.exitCode = 0;
    r.stateHash = "8f5da6077bd9dbde";
    InputEvent touch{InputEvent::Type::TouchDown, 3, false, {123.456f, 0.1f}};
    InputEvent move{InputEvent::Type::TouchMove, 3, false, {1e-7f, 1079.99f}};
    InputEvent key{InputEvent::Type::Key, static_cast<int>(Key::Space), true};
    InputEvent pad{InputEvent::Type::Pad, 0, false, {0.3333333f, -1.0f}, {0.70710677f, 0.70710677f}, 37};
    InputEvent scripted{InputEvent::Type::Scripted};
    scripted.controls.move = {-1.0f, 0.25f};
    scripted.controls.fire = scripted.controls.fireAimed = scripted.controls.back = true;
    scripted.controls.fireAim = {0.6f, 0.8f};
    InputEvent pause{InputEvent::Type::AppPause};
    pause.down = true;
    // Frames may repeat, as 0 and 17 do, but not fall. The run has 600 frames, so 599 is the last
    // one an event can use.
    for (const auto& [frame, e] : std::initializer_list<std::pair<std::uint64_t, InputEvent>>{
             {0, touch}, {0, move}, {17, key}, {17, pad}, {300, scripted},
             {301, {InputEvent::Type::ClearScripted}}, {400, pause},
             {599, {InputEvent::Type::TouchUp, 3, false, {5.0f, 6.0f}}}}) {
        r.Record(frame, e);
    }
    return r;
}

TEST(InputReplayTest, TextRoundTripsEveryEventExactly) {
    const InputReplay r = Sample();
    std::string error;
    auto back = InputReplay::FromText(r.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToText(), r.ToText());
    EXPECT_EQ(back->scene, "Level 1") << "scene names keep their spaces";
    ASSERT_EQ(back->entries.size(), r.entries.size());
    // Entries keep the order they were recorded in: index 3 is the pad event and index 4 the
    // scripted one.
    const InputEvent& pad = back->entries[3].event;
    EXPECT_EQ(pad.a, (Vec2{0.3333333f, -1.0f}));
    EXPECT_EQ(pad.b, (Vec2{0.70710677f, 0.70710677f}));
    EXPECT_EQ(pad.buttons, 37u);
    const VirtualControls& c = back->entries[4].event.controls;
    EXPECT_TRUE(c.fire && c.fireAimed && c.back && !c.jump);
    EXPECT_EQ(c.move, (Vec2{-1.0f, 0.25f}));
}

TEST(InputReplayTest, DamagedOrForeignFilesAreRefusedWithAReason) {
    const std::string good = Sample().ToText();
    // Text with no check line, such as "hello", is kept whole, because rfind then gives npos.
    auto reseal = [](std::string body) {
        // Rebuilds a file whose check matches, so the line checks behind it are what refuses it.
        body = body.substr(0, body.rfind("check "));
        // This is 64-bit FNV-1a over all bytes before the check line. It has to equal the reader's
        // own sum, or the resealed cases would stop at "changed or damaged".
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (unsigned char ch : body) {
            h ^= ch;
            h *= 0x100000001B3ull;
        }
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        return body + "check " + hex + "\n";
    };
    // Changes the first match alone. If the wanted text is absent, replace throws, so a change of
    // format shows up here.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        std::string text;
        const char* mustMention;
    };
    // The first two cases are not resealed, because the check line itself must refuse them. The
    // others carry a matching check and so reach the later rules: "10 s" falls below the 17 before
    // it, and 601 lies outside 600 frames.
    const Case cases[] = {
        {replaced("seed 42", "seed 43"), "changed or damaged"},
        {good.substr(0, good.size() / 2), "no check line"},
        {reseal(replaced("stormvale-replay 1", "stormvale-replay 9")), "this build reads format 1"},
        {reseal(replaced("300 s", "10 s")), "must rise"},
        {reseal(replaced("599 tu", "601 tu")), "within the run"},
        {reseal(replaced("17 k 8 1", "17 k 99 1")), "unreadable event"},
        {reseal(replaced("400 z 1", "400 z 2")), "unreadable event"},
        {reseal(replaced("data fresh", "dance fresh")), "unknown line"},
        {reseal("hello\n"), "not a replay file"},
        {reseal(replaced("599 tu 3 5 6\n", "599 tu 3 5 6\nframes 45\n")), "\"frames\" given twice"},
        {reseal(replaced("seed 42\n", "seed 42\nseed 43\n")), "\"seed\" given twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputReplay::FromText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sv
