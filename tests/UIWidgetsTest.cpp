// Touches on the reference canvas: buttons, dialogs, toggles, sliders and joysticks.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIEventSystem.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {
namespace {

// Drives the touch widgets end to end: a test queues touches or keys in the shared Input, and
// Frame hands them to the UI event system, which finds the widget hit and runs its callbacks.
// Nothing happens between frames, so expectations come after a Frame call. The lambdas count calls
// or keep the last value in locals of the test, which tells a callback that ran once from one that
// ran twice or not at all. The later tests reuse the fixture for scroll lists, where one touch may
// be a drag or a tap.
class UIWidgetsTest : public ::testing::Test {
protected:
    UIWidgetsTest() : events(world) {}

    // One frame of touch input, processed as the engine would.
    void Frame() {
        // Process must see the input before BeginFrame moves on to the next frame's, otherwise
        // what the test has just queued would be gone unread.
        events.Process(input);
        world.Step();
        input.BeginFrame();
    }
    // Spreads the tap over two frames, so the press and the release are handled separately. Touch
    // id 1 is free again on return, and other ids are used by tests that steer a touch by hand.
    void Tap(Vec2 p) {
        input.TouchDown(1, p);
        Frame();
        input.TouchUp(1, p);
        Frame();
    }
    UIButton& MakeButton(const char* name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.transform().SetPosition(at);
        auto& b = o.AddComponent<UIButton>();
        // The rectangle is centred on the position: a button at (500, 500) takes touches from x
        // 400 to 600 and y 450 to 550.
        b.size = {200.0f, 100.0f};
        return b;
    }

    World world;
    Input input;
    // Declared after world because it is built from it; members are destroyed in reverse order, so
    // it also goes first.
    UIEventSystem events;
};

TEST_F(UIWidgetsTest, ATapClicksOnceAndADisabledButtonNotAtAll) {
    UIButton& play = MakeButton("PausePlayAgain", {500.0f, 500.0f});
    UIButton& locked = MakeButton("Locked", {900.0f, 500.0f});
    locked.interactable = false;
    int clicks = 0, lockedClicks = 0;
    play.AddListener([&clicks] { ++clicks; });
    locked.AddListener([&lockedClicks] { ++lockedClicks; });

    // Off centre but inside the first button. The second spans x 800 to 1000, so the two taps
    // cannot reach the same one.
    Tap({510.0f, 490.0f});
    Tap({900.0f, 500.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lockedClicks, 0);

    // A touch that slides off before lifting is not a tap.
    input.TouchDown(2, {500.0f, 500.0f});
    Frame();
    input.TouchMove(2, {1500.0f, 100.0f});
    Frame();
    input.TouchUp(2, {1500.0f, 100.0f});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Down and up before the game saw a frame still counts once.
    input.TouchDown(3, {500.0f, 500.0f});
    input.TouchUp(3, {500.0f, 500.0f});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIWidgetsTest, AnOpenDialogBlocksWhatIsUnderIt) {
    UIButton& under = MakeButton("BtnPause", {500.0f, 500.0f});
    GameObject& dialog = world.CreateObject("DialogPause");
    dialog.AddComponent<UIModal>();
    // Lies beside the button underneath, not over it. The first tap therefore hits nothing in the
    // dialog and must still be swallowed by the UIModal.
    UIButton& inside = MakeButton("PauseResume", {900.0f, 500.0f}, &dialog);
    int underClicks = 0, insideClicks = 0;
    under.AddListener([&underClicks] { ++underClicks; });
    inside.AddListener([&insideClicks] { ++insideClicks; });
    Tap({500.0f, 500.0f});
    Tap({900.0f, 500.0f});
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(insideClicks, 1);
    // With the dialog inactive, the very tap that was blocked before gets through.
    dialog.SetActive(false);
    Tap({500.0f, 500.0f});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(UIWidgetsTest, TogglesFlipAndSlidersFollowTheTouch) {
    GameObject& t = world.CreateObject("Music");
    t.transform().SetPosition({300.0f, 300.0f});
    auto& toggle = t.AddComponent<UIToggle>();
    // Starts as true, so a false afterwards can only have come from the callback. The toggle
    // starts on, as one tap turns it off.
    bool heard = true;
    toggle.onValueChanged = [&heard](bool on) { heard = on; };
    Tap({300.0f, 300.0f});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(heard);

    GameObject& s = world.CreateObject("Volume");
    s.transform().SetPosition({1000.0f, 300.0f});
    auto& slider = s.AddComponent<UISlider>();
    slider.size = {400.0f, 80.0f};
    input.TouchDown(4, {1000.0f, 300.0f});
    Frame();
    input.TouchMove(4, {1100.0f, 300.0f});
    Frame();
    // The track is 400 wide around x = 1000, so it runs from 800 to 1200, and (1100 - 800) / 400 =
    // 0.75.
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
}

TEST_F(UIWidgetsTest, JoystickReportsItsVectorAndItsEnds) {
    GameObject& o = world.CreateObject("JoystickMove");
    o.transform().SetPosition({300.0f, 300.0f});
    auto& stick = o.AddComponent<UIJoystick>();
    stick.radius = 100.0f;
    int starts = 0, ends = 0, ups = 0;
    Vec2 last{};
    stick.onTouchStart = [&starts] { ++starts; };
    stick.onMove = [&last](Vec2 v) { last = v; };
    stick.onMoveEnd = [&ends] { ++ends; };
    stick.onTouchUp = [&ups] { ++ups; };

    input.TouchDown(5, {300.0f, 300.0f});
    Frame();
    // 50 pixels of a radius of 100 gives x = 0.5. The next move is 300 pixels up, three times the
    // radius, and is cut to length 1.
    input.TouchMove(5, {350.0f, 300.0f});
    Frame();
    EXPECT_NEAR(last.x, 0.5f, 1e-4f);
    input.TouchMove(5, {300.0f, 600.0f});
    Frame();
    EXPECT_NEAR(last.y, 1.0f, 1e-4f) << "clamped to the rim";
    input.TouchUp(5, {300.0f, 600.0f});
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(stick.held());

    // The keyboard drives the same stick when no finger holds it.
    input.SetKey(Key::Right, true);
    Frame();
    EXPECT_TRUE(stick.held());
    EXPECT_NEAR(stick.vector().x, 1.0f, 1e-4f);
    input.SetKey(Key::Right, false);
    Frame();
    EXPECT_FALSE(stick.held());
    // Letting go of the key ends the move just as lifting the finger did, so the count goes from 1
    // to 2.
    EXPECT_EQ(ends, 2);
}

// The fire key holds the fire stick without pushing it anywhere, as a resting thumb does: the
// aim is left to the game, not sent to the right. A pad's aim stick pushes it where it points.
TEST_F(UIWidgetsTest, TheFireKeyHoldsTheFireStickWithoutPushingIt) {
    GameObject& o = world.CreateObject("JoystickFire");
    auto& stick = o.AddComponent<UIJoystick>();
    stick.source = "fire";
    int starts = 0, moves = 0, ups = 0;
    stick.onTouchStart = [&starts] { ++starts; };
    stick.onMove = [&moves](Vec2) { ++moves; };
    stick.onTouchUp = [&ups] { ++ups; };
    input.SetKey(Key::J, true);
    Frame();
    // A second frame with the key still down: holding it must not report another start.
    Frame();
    EXPECT_TRUE(stick.held());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(stick.vector(), Vec2{});
    input.SetKey(Key::J, false);
    Frame();
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

TEST_F(UIWidgetsTest, AScrollListScrollsOnADragAndADragIsNotATap) {
    GameObject& listObject = world.CreateObject("ShopList");
    listObject.transform().SetPosition({960.0f, 540.0f});
    auto& list = listObject.AddComponent<UIScrollList>();
    list.viewportSize = {400.0f, 400.0f};
    list.itemSize = 100.0f;
    list.spacing = 0.0f;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        UIButton& item = MakeButton("Item", {}, &listObject);
        item.size = {300.0f, 90.0f};
        item.AddListener([&clicks] { ++clicks; });
    }
    // Places the items, which were all created at the origin. Ten items of 100 make 1000 of
    // content, less the 400 visible, which leaves 600 to scroll.
    list.Layout();
    EXPECT_FLOAT_EQ(list.MaxScroll(), 600.0f);

    // Drag the content up by 250 pixels, starting on an item.
    input.TouchDown(7, {960.0f, 600.0f});
    Frame();
    input.TouchMove(7, {960.0f, 850.0f});
    Frame();
    input.TouchUp(7, {960.0f, 850.0f});
    Frame();
    EXPECT_FLOAT_EQ(list.scroll(), 250.0f);
    EXPECT_EQ(clicks, 0);

    // A still tap on an item still clicks it.
    Tap({960.0f, 540.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIWidgetsTest, APagedListSettlesOnTheNearestPage) {
    GameObject& listObject = world.CreateObject("Chapters");
    listObject.transform().SetPosition({960.0f, 540.0f});
    auto& list = listObject.AddComponent<UIScrollList>();
    list.horizontal = true;
    list.paged = true;
    list.viewportSize = {1000.0f, 600.0f};
    list.itemSize = 1000.0f;
    list.spacing = 0.0f;
    for (int i = 0; i < 3; ++i) world.CreateObject("Chapter", &listObject);
    // No page has the number -1, so the final check proves that the callback ran.
    int changedTo = -1;
    list.onPageChanged = [&changedTo](int p) { changedTo = p; };
    input.TouchDown(8, {1200.0f, 540.0f});
    Frame();
    input.TouchMove(8, {560.0f, 540.0f});  // 640 px left: past half a page
    Frame();
    input.TouchUp(8, {560.0f, 540.0f});
    // The list glides to its page after the release, so it gets time to settle. 640 of 1000 is
    // 0.64 of a page, nearer to page 1 than to page 0.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(list.PageCount(), 3);
    EXPECT_EQ(list.page(), 1);
    EXPECT_FLOAT_EQ(list.scroll(), 1000.0f);
    EXPECT_EQ(changedTo, 1);
}

}  // namespace
}  // namespace sv
