// Puppets: event timing under time scales and big steps, the queue, completion, mirroring,
// track layering, slots, and rig files that are wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AnimationComponents.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/SpriteShape.h"
#include "platform/TemplateLibrary.h"
#include "platform/Log.h"
#include "platform/RenderCanvas.h"
#include "platform/PuppetAnimation.h"
#include "platform/Renderable.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace sv {
namespace {

// A two-limb puppet with round numbers: the arm sticks out 1 unit to the right of the root,
// the leg hangs 1 unit below it, the hand sits at the end of the arm.
//
//        root ── arm ── hand[gun]
//         |
//        leg
constexpr const char* kRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "position": [1, 0], "length": 1},
    {"name": "leg", "parent": "root", "position": [0, -1], "length": 1},
    {"name": "hand", "parent": "arm", "position": [1, 0]}
  ],
  "slots": [{"name": "gun", "bone": "hand", "attachment": "pistol"}],
  "pictures": [
    {"name": "pistol", "shapes": [{"shape": "rect", "size": [0.2, 0.1], "color": [1, 0, 0]}]},
    {"name": "rifle", "shapes": [{"shape": "rect", "size": [0.5, 0.1], "color": [0, 1, 0]}]},
    {"name": "flash", "shapes": [{"shape": "circle", "radius": 0.1}]}
  ],
  "animations": [
    {"name": "walk", "duration": 1,
     "bones": [
       {"bone": "arm", "angle": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
       {"bone": "leg", "angle": [{"time": 0, "value": 0}, {"time": 1, "value": -90}]}
     ],
     "events": [{"name": "step", "time": 0.5, "int": 7, "float": 1.5, "string": "left"}]},
    {"name": "wave", "duration": 0.5,
     "bones": [{"bone": "arm", "angle": [{"time": 0, "value": 10}]}],
     "slots": [{"slot": "gun", "keys": [{"time": 0, "attachment": "flash"}, {"time": 0.25, "attachment": ""}]}],
     "events": [{"name": "begin", "time": 0}, {"name": "end", "time": 0.5}]}
  ]
})";

// A rig that fails to parse is reported here with the parser's own message, but the null pointer
// is still returned. Such a failure therefore shows up first in this function and then again in
// whatever the calling test checks.
std::shared_ptr<const PuppetRig> TestRig() {
    std::string error;
    auto rig = PuppetRig::Parse(kRig, "Rigs/Test/arm.json", nullptr, error);
    EXPECT_TRUE(rig) << error;
    return rig;
}

// Gives each test a fresh world holding one puppet that already wears the test rig, so tests begin
// with empty tracks and no listeners. Log output to stderr is muted while a test runs, because
// several tests provoke refusals on purpose.
class PuppetAnimationTest : public ::testing::Test {
protected:
    PuppetAnimationTest()
        : object(world.CreateObject("Puppet")), anim(object.AddComponent<PuppetAnimation>()) {
        anim.SetRig(TestRig());
    }
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // A step is one sixtieth of a second at normal time scale, so 30 frames carry a track to 0.5 s
    // and 60 to one second. The expected angles below are worked out from that.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    static void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    // The order of these three members matters: they are initialised as declared, the object is
    // created in the world and the component is added to the object. Moving `world` below the
    // references would make the constructor use it before it exists.
    World world;
    GameObject& object;
    PuppetAnimation& anim;
};

TEST_F(PuppetAnimationTest, EventsFireOncePerLoopAtTheirTimeUnderTimeScales) {
    // The three scales multiply. The last case, 2 x 1 x 0.5, comes back to normal speed and so
    // shows that a fast world and a slow track cancel out.
    struct Case {
        float worldScale, skeletonScale, trackScale;
    };
    for (Case c : {Case{1, 1, 1}, Case{0.5f, 1, 1}, Case{2, 1, 1}, Case{1, 0.5f, 1}, Case{1, 1, 2}, Case{2, 1, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << "world " << c.worldScale << " skeleton " << c.skeletonScale << " track "
                                          << c.trackScale);
        world.SetTimeScale(c.worldScale);
        anim.timeScale = c.skeletonScale;
        anim.SetTrackTimeScale(0, c.trackScale);
        // The puppet is shared by all the cases, while `firedAt` lives for one pass of this loop.
        // Without this call the listener of the previous case would still run and push into a
        // vector that is gone.
        anim.ClearListeners();
        std::vector<double> firedAt;
        anim.AddEventListener("step", [&](const std::string& event, const PuppetEvent& info) {
            EXPECT_EQ(event, "step");
            EXPECT_EQ(info.animation, "walk");
            EXPECT_EQ(info.key.intValue, 7);
            EXPECT_FLOAT_EQ(info.key.floatValue, 1.5f);
            EXPECT_EQ(info.key.stringValue, "left");
            // The track time is read inside the callback, so it is the playhead of the frame that
            // fired the event. It counts on over the loops instead of wrapping at the duration,
            // which is why it can be compared with 1.5 and 2.5.
            firedAt.push_back(anim.TrackTime(0));
        });
        anim.SetAnimation(0, "walk", true);
        // The world's scaled step is rounded to float before the other two scales are applied in
        // double, so that the frame count and the bounds below use a step of that precision. With
        // all scales at 1 this is about 0.01667 s; with the world at 0.5 it is about 0.00833 s.
        double perFrame = static_cast<double>(static_cast<float>(GameTime::kStep * c.worldScale)) * c.skeletonScale *
                          c.trackScale;
        // Playing to 3.2 s passes the events at 0.5, 1.5 and 2.5 and stops well short of the one
        // at 3.5, so a rounding error of a frame cannot change the count. At normal speed that
        // takes about 192 frames, at double speed about 96.
        int frames = static_cast<int>(std::ceil(3.2 / perFrame));
        Frames(frames);
        // Passes at 0.5, 1.5, 2.5 each fire once, in the frame that carries the playhead past them.
        ASSERT_EQ(firedAt.size(), 3u);
        for (std::size_t k = 0; k < firedAt.size(); ++k) {
            double due = 0.5 + static_cast<double>(k);
            EXPECT_GE(firedAt[k], due - 1e-9);
            // The event belongs to the first frame whose playhead reaches it, so the overshoot
            // stays below one frame's advance. A bigger overshoot would mean the event came a
            // frame late. The 1e-9 only absorbs rounding.
            EXPECT_LT(firedAt[k], due + perFrame + 1e-9);
        }
    }
}

TEST_F(PuppetAnimationTest, AStepThatJumpsPastEventsFiresEachPassOnce) {
    int steps = 0, completions = 0, wrongName = 0;
    // Without a name, the listener hears every event of the puppet, so an event other than "step"
    // would be noticed and counted as wrong.
    anim.AddEventListener([&](const std::string& event, const PuppetEvent&) {
        if (event == "step") ++steps;
        else ++wrongName;
    });
    // For a looping animation, completion is reported at the end of each pass and not just once,
    // which is what the count of six below rests on.
    anim.AddCompleteListener([&](int track, const std::string& name) {
        EXPECT_EQ(track, 0);
        EXPECT_EQ(name, "walk");
        ++completions;
    });
    anim.SetAnimation(0, "walk", true);
    anim.SetTrackTimeScale(0, 100.0f);  // about 1.67 animation seconds a frame
    Frames(4);                          // to 6.67 s: events at 0.5 ... 6.5, loop ends at 1 ... 6
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(completions, 6);
    EXPECT_EQ(wrongName, 0);

    // Not looping: a frame that leaps over the event and the end fires each once.
    steps = completions = 0;
    // Setting an animation keeps the track's time scale, so this one also runs at 100. The first
    // frame reaches about 1.67 s, beyond both the event at 0.5 and the end at 1; the other two
    // frames must add nothing.
    anim.SetAnimation(0, "walk", false);
    Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(PuppetAnimationTest, CompletionFiresOnceForANonLoopingAnimationWhichThenHolds) {
    std::vector<std::string> heard;
    anim.AddEventListener([&](const std::string& event, const PuppetEvent&) { heard.push_back(event); });
    anim.AddCompleteListener([&](int track, const std::string& name) { heard.push_back(std::to_string(track) + ":" + name); });
    // The last argument restricts the listener to track 1. The animation plays on track 0, so this
    // text must not turn up in `heard`.
    anim.AddCompleteListener([&](int, const std::string&) { heard.push_back("track 1 only"); }, 1);
    anim.SetAnimation(0, "wave", false);
    // Two seconds are four times the length of "wave", leaving plenty of frames in which a second
    // completion or a repeated event would show.
    Frames(120);
    // The event at 0 fires as the pass begins, the one at the very end as it finishes.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "end", "0:wave"}));
    EXPECT_TRUE(anim.IsComplete(0));
    EXPECT_EQ(anim.CurrentAnimation(0), "wave");
    // The only key of the arm is 10 degrees at time 0, and that pose stays on the bone long after
    // the animation has finished.
    EXPECT_NEAR(anim.BoneWorldRotation("arm"), 10.0f, 1e-4f);
}

TEST_F(PuppetAnimationTest, QueuedAnimationsStartAfterTheirDelay) {
    struct Case {
        const char* name;
        // Starting partway through a pass shows that the wait is counted from the end of that pass
        // and not from the moment of queueing.
        int framesBefore;  // played before queueing
        std::function<void(PuppetAnimation&)> setUp;
        std::function<void(PuppetAnimation&)> queue;
        int track;
        const char* expectedAnimation;
        double expectedStart;  // seconds after the queueing
    };
    // Worked starts: "wave" lasts 0.5 s, and 0.25 s of delay gives 0.75. In the second case 78
    // frames are 1.3 s, so the pass under way ends at 2.0, which is 0.7 s after queueing. On an
    // empty track there is nothing to wait for but the delay itself.
    const Case cases[] = {
        {"after a once-through animation ends, plus the delay", 0, [](PuppetAnimation& a) { a.SetAnimation(0, "wave", false); },
         [](PuppetAnimation& a) { a.AddAnimation(0, "walk", true, 0.25f); }, 0, "walk", 0.75},
        {"after the loop pass in progress", 78, [](PuppetAnimation& a) { a.SetAnimation(0, "walk", true); },
         [](PuppetAnimation& a) { a.AddAnimation(0, "wave", false, 0.0f); }, 0, "wave", 2.0 - 78.0 / 60.0},
        {"on an empty track, after the delay from now", 0, [](PuppetAnimation&) {},
         [](PuppetAnimation& a) { a.AddAnimation(1, "wave", false, 0.5f); }, 1, "wave", 0.5},
        {"behind another queued entry", 0, [](PuppetAnimation& a) { a.SetAnimation(0, "wave", false); },
         [](PuppetAnimation& a) {
             // "walk" takes over at 0.5 s, when the first "wave" ends. It loops, so the next entry
             // waits for the end of its first pass at 1.5 s, and the delay of 0.1 s brings that to
             // 1.6.
             a.AddAnimation(0, "walk", true, 0.0f);
             a.AddAnimation(0, "wave", false, 0.1f);
         },
         0, "wave", 1.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and puppet, so queues and playheads left by one case cannot
        // shift the start times of the next. The fixture's puppet is not used here.
        World w;
        auto& a = w.CreateObject("P").AddComponent<PuppetAnimation>();
        a.SetRig(TestRig());
        c.setUp(a);
        for (int i = 0; i < c.framesBefore; ++i) w.Step();
        int started = 0;
        double startedAt = -1.0;
        int frames = 0;
        // Added only after `setUp` has run. In the last case `setUp` plays a "wave" on track 0
        // itself, the same name and track by which the queued entry is recognised.
        a.AddStartListener([&](int track, const std::string& name) {
            if (track != c.track || name != c.expectedAnimation) return;
            ++started;
            // The switch lands inside a frame; the rest of that frame already plays the new entry.
            startedAt = frames / 60.0;
        });
        c.queue(a);
        // The limit of 300 frames, or five seconds, ends the loop when the entry does not start;
        // `started` is then still 0 and the assertion below reports it.
        while (frames < 300 && started == 0) {
            // Counted before the step, so a listener called during that step sees the number of
            // the frame in progress, and `startedAt` is the time at which this frame ends.
            ++frames;
            w.Step();
        }
        ASSERT_EQ(started, 1);
        // Taking off what the entry has already played gives its start to better than a frame. A
        // start at 0.75 s may be seen at the end of frame 45 with a track time of 0, or at frame
        // 46 with a track time of 1/60; both come out as 0.75.
        double exactStart = startedAt - a.TrackTime(c.track);
        EXPECT_NEAR(exactStart, c.expectedStart, 1e-4);
        EXPECT_EQ(a.CurrentAnimation(c.track), c.expectedAnimation);
    }
}

TEST_F(PuppetAnimationTest, AnEntryWaitingOnAnEmptyTrackPosesNothingUntilItStarts) {
    anim.SetAnimation(0, "walk", true);
    anim.AddAnimation(1, "wave", false, 0.5f);
    Frames(15);  // walk at 0.25: arm at 22.5 degrees
    // A waiting entry is already reported as the track's current animation, although it does not
    // touch the pose yet. Code that asks for the current animation cannot tell from the name alone
    // that it is playing.
    EXPECT_EQ(anim.CurrentAnimation(1), "wave");
    EXPECT_NEAR(anim.BoneWorldRotation("arm"), 22.5f, 1e-3f);
    // These frames bring the time to about 0.58 s, past the start at 0.5. By then "walk" alone
    // would hold the arm at 52.5 degrees, so 10 can only come from "wave" on the higher track.
    Frames(20);
    EXPECT_NEAR(anim.BoneWorldRotation("arm"), 10.0f, 1e-4f);
}

TEST_F(PuppetAnimationTest, MirroringFlipsBoneWorldPositionsAboutTheObject) {
    // An object away from the origin tells a mirror about the object's own x from a mirror about
    // the world's zero.
    object.transform().SetPosition({3.0f, 1.0f});
    anim.SetAnimation(0, "walk", true);
    Frames(30);  // arm turned up 45 degrees, leg 45 degrees back
    std::vector<Vec2> before;
    std::vector<float> turns;
    for (const char* bone : {"root", "arm", "leg", "hand"}) {
        before.push_back(anim.BoneWorldPosition(bone));
        turns.push_back(anim.BoneWorldRotation(bone));
    }
    // The arm starts one unit right of the root, at (4, 1), and the hand lies one unit along it.
    // At 45 degrees that adds the square root of 0.5, about 0.707, to both coordinates.
    ExpectNear(anim.BoneWorldPosition("hand"), {4.0f + std::sqrt(0.5f), 1.0f + std::sqrt(0.5f)});

    // No frame is stepped between the flip and the reads below, so bone positions and rotations
    // must follow the flip at once. The hand, for instance, goes from x of about 4.707 to about
    // 1.293, the same distance on the other side of 3.
    anim.SetFlipX(true);
    int i = 0;
    for (const char* bone : {"root", "arm", "leg", "hand"}) {
        SCOPED_TRACE(bone);
        Vec2 p = anim.BoneWorldPosition(bone);
        EXPECT_NEAR(p.x - 3.0f, -(before[i].x - 3.0f), 1e-4f);
        EXPECT_NEAR(p.y, before[i].y, 1e-4f);
        // A bone pointing at angle a now points at 180 - a.
        float expected = std::remainder(180.0f - turns[i], 360.0f);
        // The difference is wrapped once more because 180 and -180 are the same direction. The
        // root, which points at 0, lands exactly on that seam.
        EXPECT_NEAR(std::remainder(anim.BoneWorldRotation(bone) - expected, 360.0f), 0.0f, 1e-3f);
        ++i;
    }
    // A mirrored object (negative x scale, as characters turn) composes with it: back to unflipped.
    object.transform().SetLocalScale({-1.0f, 1.0f});
    ExpectNear(anim.BoneWorldPosition("hand"), before[3]);
}

TEST_F(PuppetAnimationTest, AHigherTrackOverridesOnlyTheBonesItKeys) {
    anim.SetAnimation(0, "walk", true);
    Frames(30);
    EXPECT_NEAR(anim.BoneWorldRotation("arm"), 45.0f, 1e-3f);
    EXPECT_NEAR(anim.BoneWorldRotation("leg"), -45.0f, 1e-3f);

    anim.SetTrackTimeScale(0, 0.0f);  // hold track 0 where it is
    anim.SetAnimation(1, "wave", true);
    Frames(1);
    EXPECT_NEAR(anim.BoneWorldRotation("arm"), 10.0f, 1e-4f);   // keyed by track 1
    EXPECT_NEAR(anim.BoneWorldRotation("leg"), -45.0f, 1e-3f);  // left to track 0
    EXPECT_EQ(anim.CurrentAnimation(0), "walk");
    EXPECT_EQ(anim.CurrentAnimation(1), "wave");

    // With track 1 empty, the arm goes back to the pose of track 0, which is still held at 0.5 s.
    // The read that follows comes without a step, so clearing a track has to update the pose by
    // itself.
    anim.ClearTrack(1);
    EXPECT_NEAR(anim.BoneWorldRotation("arm"), 45.0f, 1e-3f);
    EXPECT_TRUE(anim.CurrentAnimation(1).empty());
}

TEST_F(PuppetAnimationTest, SlotsShowCodePicturesUnlessAnAnimationKeysThem) {
    EXPECT_EQ(anim.ShownAttachment("gun"), "pistol");
    EXPECT_TRUE(anim.AttachToSlot("gun", "rifle"));
    EXPECT_EQ(anim.ShownAttachment("gun"), "rifle");
    // An unknown picture and an unknown slot are both refused, and neither attempt may disturb the
    // rifle that was attached before.
    EXPECT_FALSE(anim.AttachToSlot("gun", "bazooka"));
    EXPECT_FALSE(anim.AttachToSlot("hat", "rifle"));
    EXPECT_EQ(anim.SlotAttachment("gun"), "rifle");

    anim.SetAnimation(0, "wave", true);
    // Three frames are 0.05 s, inside the stretch keyed to "flash". What the animation keys wins
    // over the rifle set from code, but the rifle is remembered.
    Frames(3);
    EXPECT_EQ(anim.ShownAttachment("gun"), "flash");
    // Now 18 frames have been played, 0.3 s, which is past the slot key at 0.25 and still within
    // the first pass of 0.5 s, so the second key decides.
    Frames(15);
    EXPECT_EQ(anim.ShownAttachment("gun"), "");
    // As with bones, the slot falls back as soon as the track is cleared, with no step between:
    // the picture chosen from code shows again, not the rig's own pistol.
    anim.ClearTrack(0);
    EXPECT_EQ(anim.ShownAttachment("gun"), "rifle");
    EXPECT_TRUE(anim.AttachToSlot("gun", ""));
    EXPECT_EQ(anim.ShownAttachment("gun"), "");
}

TEST_F(PuppetAnimationTest, AListenerMayReplaceTheAnimationMidStep) {
    int steps = 0, begins = 0;
    anim.AddEventListener([&](const std::string& event, const PuppetEvent&) {
        if (event == "step") {
            ++steps;
            // This replaces the track's entry while the puppet is still handing out that entry's
            // events. The loop that reports passes must notice the change, or the four remaining
            // "step" events of the frame would follow.
            anim.SetAnimation(0, "wave", false);  // as a game does on an end-of-action event
        }
        if (event == "begin") ++begins;
    });
    anim.SetAnimation(0, "walk", true);
    anim.SetTrackTimeScale(0, 300.0f);  // five loops of walk in one frame
    Frames(1);
    // The rest of walk's passes in that frame are dropped; wave begins on the next frame.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(anim.CurrentAnimation(0), "wave");
    // The track still runs at 300, so this frame also leaps over the whole of "wave". Its event at
    // time 0 must nevertheless be heard, and just once.
    Frames(1);
    EXPECT_EQ(begins, 1);
}

TEST_F(PuppetAnimationTest, ListenersAddedOrRemovedDuringACallTakeEffectAfterIt) {
    std::vector<std::string> heard;
    // Declared ahead of the listener because the callback captures it by reference. It is read
    // when the event fires, by which time the assignment below has stored the real id.
    int once = 0;
    once = anim.AddEventListener([&](const std::string& event, const PuppetEvent&) {
        heard.push_back("once:" + event);
        // The listener removes itself while it is being called. The function object must outlive
        // that call, since the loop below still uses its captures.
        anim.RemoveListener(once);
        // Plenty of new listeners, so the list would have to grow under the running call.
        for (int i = 0; i < 16; ++i) {
            // `i` is captured by value because these listeners run long after the loop has ended,
            // whereas `heard` lives to the end of the test.
            anim.AddEventListener([&heard, i](const std::string& e, const PuppetEvent&) {
                // Only the first of the sixteen writes anything, which keeps the expected list to
                // one line for the later event.
                if (i == 0) heard.push_back("late:" + e);
            });
        }
    });
    anim.SetAnimation(0, "wave", false);
    Frames(60);
    // The new listeners do not hear the "begin" during which they were added, and the removed one
    // does not hear "end".
    EXPECT_EQ(heard, (std::vector<std::string>{"once:begin", "late:end"}));
}

TEST_F(PuppetAnimationTest, UnknownAnimationsAndTracksAreRefusedAndLeaveTheTrackAlone) {
    anim.SetAnimation(0, "walk", true);
    EXPECT_FALSE(anim.SetAnimation(0, "fly", true));
    EXPECT_FALSE(anim.AddAnimation(0, "fly", true, 0.0f));
    // Tracks run from 0 to `kMaxTracks` - 1, so this is the first number beyond the range; the
    // next line tries the one below it.
    EXPECT_FALSE(anim.SetAnimation(PuppetAnimation::kMaxTracks, "walk", true));
    EXPECT_FALSE(anim.SetAnimation(-1, "walk", true));
    EXPECT_EQ(anim.CurrentAnimation(0), "walk");
    // A refused name leaves no entry behind, so nothing unknown can come up later when "walk"
    // finishes a pass.
    EXPECT_EQ(anim.QueuedCount(0), 0u);
}

TEST(PuppetRigFileTest, ABrokenRigNamesTheFileAndTheField) {
    // `field` is the path the message has to contain and `why` a piece of its explanation. They
    // are looked up separately, so the wording around them may change without breaking the test.
    struct Case {
        const char* what;
        const char* json;
        const char* field;
        const char* why;
    };
    // Positions in the paths count from zero: the bad parent of the second bone is
    // `bones[1].parent`. For the ring, only ".parent" is asked for, since either of the two bones
    // may be the one reported.
    const Case cases[] = {
        {"unknown parent", R"({"bones": [{"name": "hip"}, {"name": "torso", "parent": "torsoo"}]})", "bones[1].parent",
         "unknown bone \"torsoo\""},
        {"keys out of order",
         R"({"bones": [{"name": "arm"}], "animations": [{"name": "run", "bones": [{"bone": "arm",
            "angle": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}]}]})",
         "animations[0].bones[0].angle[1].time", "time order"},
        {"key past the duration",
         R"({"bones": [{"name": "arm"}], "animations": [{"name": "run", "duration": 1, "bones": [{"bone": "arm",
            "offset": [{"time": 1.5, "value": [0, 1]}]}]}]})",
         "animations[0].bones[0].offset[0].time", "past the animation's duration"},
        {"unknown curve",
         R"({"bones": [{"name": "arm"}], "animations": [{"name": "run", "bones": [{"bone": "arm",
            "angle": [{"time": 0, "value": 1, "curve": "wobbly"}, {"time": 1, "value": 2}]}]}]})",
         "animations[0].bones[0].angle[0].curve", "unknown curve \"wobbly\""},
        {"keyframe with a wrong type",
         R"({"bones": [{"name": "arm"}], "animations": [{"name": "run", "bones": [{"bone": "arm",
            "angle": [{"time": "soon", "value": 1}]}]}]})",
         "animations[0].bones[0].angle[0].time", "expected a number"},
        {"timeline of an unknown bone",
         R"({"bones": [{"name": "arm"}], "animations": [{"name": "run", "bones": [{"bone": "leg"}]}]})",
         "animations[0].bones[0].bone", "unknown bone \"leg\""},
        {"misspelt field", R"({"bones": [{"name": "arm", "anlge": 30}]})", "bones[0].anlge", "unknown field"},
        {"bone ring", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})", ".parent",
         "its own ancestor"},
        {"slot on a missing picture", R"({"bones": [{"name": "arm"}], "slots": [{"name": "gun", "bone": "arm",
            "attachment": "rifle"}]})",
         "slots[0].attachment", "unknown picture \"rifle\""},
        {"polygon with two points", R"({"bones": [{"name": "arm", "shapes": [{"shape": "polygon",
            "points": [[0, 0], [1, 1]]}]}]})",
         "bones[0].shapes[0].points", "3 to 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(PuppetRig::Parse(c.json, "Rigs/Test/broken.json", nullptr, error));
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file's path.
        EXPECT_EQ(error.rfind("Rigs/Test/broken.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(PuppetRigFileTest, LoadingFromResourcesNamesTheFileAndThePuppetLogsIt) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "stormvale-puppet-rigs";
    fs::create_directories(root / "Rigs" / "Test");
    // The stream is a temporary and is destroyed at the end of this statement, which flushes and
    // closes the file before the rig is loaded from it.
    std::ofstream(root / "Rigs" / "Test" / "broken.json") << R"({"bones": [{"name": "hip", "parent": "spine"}]})";
    Resources resources(root.string());

    std::string error;
    // The rig is asked for by its short name, while the message carries the path below the
    // resources folder with its extension, which is what someone has to open to mend it.
    EXPECT_FALSE(PuppetRig::Load(resources, "Test/broken", error));
    EXPECT_EQ(error, "Rigs/Test/broken.json: bones[0].parent: unknown bone \"spine\"");
    EXPECT_FALSE(PuppetRig::Load(resources, "Test/missing", error));
    // The message is compared whole, so the text of the previous failure must have been replaced
    // and not added to.
    EXPECT_EQ(error, "Rigs/Test/missing.json: no such rig");

    std::vector<std::string> logged;
    Log::SetStderrEnabled(false);
    Log::SetCapture([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    World world;
    auto& anim = world.CreateObject("P").AddComponent<PuppetAnimation>();
    EXPECT_FALSE(anim.SetRig("Test/broken", resources));
    EXPECT_EQ(anim.rigData(), nullptr);
    // The capture refers to the local `logged`, so it is taken off before that goes out of scope.
    // It also happens before the assertion below, which would leave the function early if it
    // failed.
    Log::SetCapture(nullptr);
    Log::SetStderrEnabled(true);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("Rigs/Test/broken.json: bones[0].parent"), std::string::npos);
    fs::remove_all(root);
}

TEST(PuppetRigFileTest, TheDemoHeroHasWhatTheGameDrivesAndDrawsMirrored) {
    Resources resources(STORMVALE_RESOURCES);
    std::string error;
    auto rig = PuppetRig::Load(resources, "Demo/hero", error);
    ASSERT_TRUE(rig) << error;
    for (const char* name : {"idle", "run", "jump", "crouch", "shoot"}) EXPECT_NE(rig->FindAnimation(name), nullptr) << name;
    const PuppetClip* shoot = rig->FindAnimation("shoot");
    ASSERT_NE(shoot, nullptr);
    // Must stop the test when it fails, because the next line reads the first event.
    ASSERT_FALSE(shoot->events.empty());
    EXPECT_EQ(shoot->events[0].name, "shoot");

    World world;
    GameObject& hero = world.CreateObject("Hero");
    auto& anim = hero.AddComponent<PuppetAnimation>();
    ASSERT_TRUE(anim.SetRig("Demo/hero", resources));
    EXPECT_TRUE(anim.AttachToSlot("gun", "launcher"));  // borrowed from the weapons sheet
    int shots = 0;
    anim.AddEventListener("shoot", [&](const std::string&, const PuppetEvent&) { ++shots; });
    anim.SetAnimation(0, "run", true);
    // Shooting goes on the track above running, so the keys of "shoot" win on the bones that both
    // animations move.
    anim.SetAnimation(1, "shoot", true);
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_EQ(shots, 4);  // 0.25 s a shot for one second

    // Drawn into a small canvas, facing right and then left, the puppet covers mirrored pixels;
    // a red tint leaves only red, and no opacity leaves nothing.
    struct Coverage {
        // Tallies over the canvas: pixels that are not black, those in the right half, those with
        // any green or blue, and those that are fully white.
        int covered = 0, rightHalf = 0, notRed = 0, white = 0;
    };
    // Each call draws into a new canvas cleared to black, so no picture leaves traces in the next.
    auto draw = [&](bool flip) {
        RenderCanvas canvas(64, 64);
        canvas.Clear({0, 0, 0, 1});
        anim.SetFlipX(flip);
        DrawContext context{canvas};
        // At 32 pixels a unit, the canvas shows two units each way. With the camera at x = 0,
        // where the hero stands, column 32 is the line about which the puppet is mirrored.
        context.cameraCenter = {0.0f, 0.85f};
        context.pixelsPerUnit = 32.0f;
        anim.Draw(context);
        canvas.Flush();
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(canvas.ReadPixels(pixels));
        Coverage c;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The mask drops the top byte, so the opaque black background compares equal to
                // zero. Red sits in bits 16 to 23, which leaves green and blue in the low 16 bits
                // tested below.
                std::uint32_t p = pixels[static_cast<std::size_t>(y) * 64 + x] & 0xFFFFFFu;
                if (p == 0) continue;
                ++c.covered;
                if (x >= 32) ++c.rightHalf;
                if (p & 0xFFFFu) ++c.notRed;
                if (p == 0xFFFFFFu) ++c.white;
            }
        }
        return c;
    };
    // The world is not stepped between any of the drawings from here on, so the pose stays the
    // same and the pixel counts can be compared exactly.
    Coverage right = draw(false), left = draw(true);
    EXPECT_GT(right.covered, 300);
    EXPECT_GT(right.rightHalf, right.covered / 2);  // the gun points right
    EXPECT_LT(left.rightHalf, left.covered / 2);
    anim.tint = {1.0f, 0.0f, 0.0f, 1.0f};
    Coverage red = draw(false);
    // An equal count shows that the tint changes colour and not shape, and also that each covered
    // pixel had some red to keep.
    EXPECT_EQ(red.covered, right.covered);
    EXPECT_EQ(red.notRed, 0);
    EXPECT_EQ(red.white, 0);
    // A full flash draws the same pixels pure white, over the tint; half of one only lightens.
    anim.flash = 1.0f;
    Coverage flashed = draw(false);
    EXPECT_EQ(flashed.covered, right.covered);
    EXPECT_EQ(flashed.white, flashed.covered);
    anim.flash = 0.5f;
    Coverage half = draw(false);
    EXPECT_EQ(half.white, 0);
    // The red tint is still set, so the green or blue found in each covered pixel comes from the
    // half flash, while none gets as far as full white.
    EXPECT_EQ(half.notRed, half.covered);
    anim.flash = 0.0f;
    anim.opacity = 0.0f;
    EXPECT_EQ(draw(false).covered, 0);
}

TEST(AnimationComponentsTest, TemplatesSetThemUpByName) {
    Engine::Options options;
    options.resourcesDir = STORMVALE_RESOURCES;
    Engine engine(options);
    ComponentTypes types;
    // The types have to be known before a template that names them is added, because the template
    // refers to its components only by these strings.
    RegisterAnimationComponents(types);
    TemplateLibrary templates(engine.world(), &engine.resources(), types);
    std::string error;
    ASSERT_TRUE(templates.Add("Hero", R"({
      "name": "Hero",
      "components": [{"type": "PuppetAnimation",
                      "settings": {"rig": "Demo/hero", "animation": "run", "flipX": true, "sortingOrder": 5}}],
      "children": [
        {"name": "Dust", "components": [{"type": "ParticleEmitter", "settings": {"rate": 30, "seed": 7}}]},
        {"name": "Beacon", "components": [{"type": "FrameAnimator", "settings": {"controller": "Frames/beacon"}}]},
        {"name": "Spare", "components": [{"type": "SpriteShape",
                                          "settings": {"rig": "Demo/weapons", "picture": "launcher", "flipX": true}}]}
      ]})", error)) << error;
    GameObject* hero = templates.Instantiate("Hero", {1.0f, 0.0f});
    ASSERT_NE(hero, nullptr);
    // Half a second of frames. At a rate of 30 the dust emitter puts out about 15 particles in
    // that time, comfortably above the 10 asked for below.
    for (int i = 0; i < 30; ++i) engine.world().Step();

    auto* anim = hero->GetComponent<PuppetAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->CurrentAnimation(0), "run");
    EXPECT_TRUE(anim->flipX);
    EXPECT_EQ(anim->sortingOrder, 5);
    // The hero was placed at x = 1, so a muzzle to the left of 1 proves that the flip from the
    // template's settings reaches the bones.
    EXPECT_LT(anim->BoneWorldPosition("muzzle").x, 1.0f);  // facing left
    EXPECT_GT(hero->FindChild("Dust")->GetComponent<ParticleEmitter>()->emittedCount(), 10u);
    auto* beacon = hero->FindChild("Beacon")->GetComponent<FrameAnimator>();
    EXPECT_EQ(beacon->currentState(), "off");
    beacon->SetBool("on", true);
    // Setting the flag does not itself change the state; the animator moves from "off" to "blink"
    // when it is next stepped.
    engine.world().Step();
    EXPECT_EQ(beacon->currentState(), "blink");
    // Shapes can only be there if the picture named in the settings was found in the weapons rig
    // and copied or referenced by the component.
    EXPECT_FALSE(hero->FindChild("Spare")->GetComponent<SpriteShape>()->shapes.empty());
}

}  // namespace
}  // namespace sv
