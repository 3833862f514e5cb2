// Frame animators: transitions on triggers, bools and state ends, frame events and the file form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace sv {
namespace {

// A door: closed until "open" is triggered, swings open over three frames (clanking on the
// last), then stands open until it is told to close; "moving" wins from any state.
constexpr const char* kDoor = R"({
  "shapes": [{"shape": "rect", "size": [1, 2], "color": [0.5, 0.4, 0.3]}],
  "start": "closed",
  "states": [
    {"name": "closed", "frameRate": 10, "frames": [{}, {"color": [0.9, 0.9, 0.9]}]},
    {"name": "opening", "frameRate": 10, "loop": false, "frames": [{}, {}, {"event": "clank"}]},
    {"name": "open", "frameRate": 10, "frames": [{}]},
    {"name": "shaking", "frameRate": 20, "frames": [{}, {}]}
  ],
  "transitions": [
    {"from": "closed", "to": "opening", "trigger": "open"},
    {"from": "opening", "to": "open", "onEnd": true},
    {"from": "open", "to": "closed", "trigger": "close"},
    {"from": "*", "to": "shaking", "bool": "moving", "value": true},
    {"from": "shaking", "to": "closed", "bool": "moving", "value": false}
  ],
  "bools": [{"name": "moving", "value": false}],
  "triggers": ["open", "close"]
})";

// Fixture with one animator running the door controller in a bare world. Two listeners write down
// state ends and frame events in the order they arrive, the latter as event@state, so a test steps
// some frames and then compares both the current state and the record.
class FrameAnimatorTest : public ::testing::Test {
protected:
    FrameAnimatorTest() : animator(world.CreateObject("Door").AddComponent<FrameAnimator>()) {
        std::string error;
        auto data = FrameAnimatorData::Parse(kDoor, "Rigs/Test/door.json", error);
        EXPECT_TRUE(data) << error;
        animator.SetController(data);
        animator.AddStateEndListener([this](const std::string& state) { ends.push_back(state); });
        animator.AddFrameEventListener([this](const std::string& event, const std::string& state) {
            frameEvents.push_back(event + "@" + state);
        });
    }
    void Frames(int n) {
        // Every step is one frame of a sixtieth of a second, so six steps make one animation frame
        // at a frame rate of 10.
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Declared ahead of the animator, whose reference the constructor initialises from an object
    // made in this world.
    World world;
    FrameAnimator& animator;
    std::vector<std::string> ends;
    std::vector<std::string> frameEvents;
};

TEST_F(FrameAnimatorTest, ATriggerStartsATransitionOnceAndIsUsedUp) {
    EXPECT_EQ(animator.currentState(), "closed");
    Frames(3);
    EXPECT_EQ(animator.currentState(), "closed");

    animator.SetTrigger("open");
    Frames(1);
    EXPECT_EQ(animator.currentState(), "opening");
    EXPECT_FALSE(animator.IsTriggerSet("open"));

    // Three frames at 10 a second: the clank on the third, the end after 0.3 s, then "open".
    Frames(13);
    // About 0.22 s have passed, which falls in the third frame, from 0.2 to 0.3 s. Seven more
    // steps bring it past 0.3 s, where the end of the state leads on to the open one.
    EXPECT_EQ(animator.currentState(), "opening");
    EXPECT_EQ(animator.currentFrame(), 2);
    EXPECT_EQ(frameEvents, (std::vector<std::string>{"clank@opening"}));
    Frames(7);
    EXPECT_EQ(animator.currentState(), "open");
    EXPECT_EQ(std::count(ends.begin(), ends.end(), "opening"), 1);

    // A trigger no transition of the current state uses waits until one does.
    animator.SetTrigger("open");
    // The open state has no transition for this trigger, so it stays set and the state holds.
    Frames(5);
    EXPECT_EQ(animator.currentState(), "open");
    animator.SetTrigger("close");
    Frames(1);
    EXPECT_EQ(animator.currentState(), "closed");
    // A step takes one transition at most: the first closes the door, and the waiting trigger
    // opens it again only on the next.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "opening");
}

TEST_F(FrameAnimatorTest, ABoolMovesItFromAnyStateAndBack) {
    animator.SetTrigger("open");
    // The door has just begun to open, so the bool interrupts a state that does not loop, long
    // before its own end.
    Frames(2);
    ASSERT_EQ(animator.currentState(), "opening");
    animator.SetBool("moving", true);
    Frames(1);
    EXPECT_EQ(animator.currentState(), "shaking");
    // Holding the bool does not restart the state every frame.
    Frames(29);
    EXPECT_EQ(animator.currentState(), "shaking");
    // The 29 frames are about 0.48 s. The state's time runs on through the loops instead of
    // starting over each pass, and four passes of 0.1 s are complete while the fifth is not.
    EXPECT_GT(animator.stateTime(), 0.45f);
    EXPECT_EQ(std::count(ends.begin(), ends.end(), "shaking"), 4);  // a pass every 0.1 s

    animator.SetBool("moving", false);
    Frames(1);
    EXPECT_EQ(animator.currentState(), "closed");
    EXPECT_FALSE(animator.GetBool("moving"));
}

TEST_F(FrameAnimatorTest, PlayJumpsStraightToAState) {
    EXPECT_TRUE(animator.Play("open"));
    EXPECT_EQ(animator.currentState(), "open");
    // The error log is silenced only around the deliberate failure. Asking for an unknown state
    // returns false and leaves the current one playing.
    Log::SetStderrEnabled(false);
    EXPECT_FALSE(animator.Play("ajar"));
    Log::SetStderrEnabled(true);
    EXPECT_EQ(animator.currentState(), "open");
}

TEST(FrameAnimatorDataTest, BadControllersNameTheField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each controller breaks one rule, and the whole message is compared: the file, then the field
    // with its index in the list, then the reason. Changing the wording in the parser means
    // changing it here too.
    const Case cases[] = {
        {R"({"states": []})", "Rigs/Test/door.json: states: an animator needs at least one state"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "trigger": "go"}]})",
         "Rigs/Test/door.json: transitions[0].to: unknown state \"b\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
         "Rigs/Test/door.json: transitions[0]: a transition needs a trigger, a bool or onEnd"},
        {R"({"states": [{"name": "a", "frameRate": 0}]})", "Rigs/Test/door.json: states[0].frameRate: must be above 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(FrameAnimatorData::Parse(c.json, "Rigs/Test/door.json", error));
        EXPECT_EQ(error, c.expected);
    }
}

TEST(FrameAnimatorDataTest, TheDemoBeaconLoads) {
    // This reads the project's real resource folder, so it fails if the beacon's file no longer
    // parses.
    Resources resources(STORMVALE_RESOURCES);
    std::string error;
    auto data = FrameAnimatorData::Shared(resources, "Frames/beacon", error);
    ASSERT_TRUE(data) << error;
    // The lookup gives an index, and one of 0 or more means the state exists.
    EXPECT_GE(data->FindState("blink"), 0);
}

}  // namespace
}  // namespace sv
