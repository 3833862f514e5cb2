// Menus by keys and pad: the focus moves between a layout's buttons the way the arrows point,
// stays inside an open dialog, passes over buttons that cannot be pressed, and presses.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UIEventSystem.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"

namespace sv {
namespace {

// A 3 x 2 grid of buttons, a lone one off to the right of the top row's middle height, a
// disabled one, and a dialog with two buttons of its own.
//   A1 A2 A3      Lone
//   B1 B2 (B3 off)
constexpr const char* kGrid = R"({
  "name": "Grid",
  "children": [
    {"name": "A1", "position": [-400, 200], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 1}}]},
    {"name": "A2", "position": [0, 200], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 2}}]},
    {"name": "A3", "position": [400, 200], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 3}}]},
    {"name": "Lone", "position": [800, 120], "components": [{"type": "UIButton", "settings": {"size": [120, 100], "operation": "Hit", "argument": 9}}]},
    {"name": "B1", "position": [-400, 0], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 4}}]},
    {"name": "B2", "position": [0, 0], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 5}}]},
    {"name": "B3", "position": [400, 0], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 6, "interactable": false}}]},
    {"name": "Dialog", "active": false, "components": [{"type": "UIModal", "settings": {"sortingOrder": 50}}],
     "children": [
       {"name": "Yes", "position": [-150, -300], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 7}}]},
       {"name": "No", "position": [150, -300], "components": [{"type": "UIButton", "settings": {"size": [200, 100], "operation": "Hit", "argument": 8, "focusFirst": true}}]}
     ]}
  ]
})";

class UIFocusTest : public ::testing::Test {
protected:
    static Engine::Options MakeOptions() {
        RegisterEngineComponents(ComponentTypes::Global());
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        return o;
    }
    void SetUp() override {
        Log::SetStderrEnabled(false);
        engine.operations().RegisterWithArgument("Hit", [this](int n) { hits += std::to_string(n); });
        std::string error;
        ASSERT_TRUE(engine.layouts().Add("Grid", kGrid, error)) << error;
        ASSERT_NE(engine.layouts().TryInstantiate("Grid", nullptr, error), nullptr) << error;
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    void Frame() {
        engine.Step();
        engine.input().BeginFrame();
    }
    void Tap(Key key) {
        engine.input().SetKey(key, true);
        Frame();
        engine.input().SetKey(key, false);
        Frame();
    }
    void Pad(std::uint32_t button) {
        engine.input().SetPad({}, {}, button);
        Frame();
        engine.input().SetPad({}, {}, 0);
        Frame();
    }
    std::string Focused() {
        UIButton* b = engine.ui().focus().Focused();
        return b ? b->gameObject().name() : "";
    }
    void FocusOn(const char* name) {
        auto* b = engine.world().Find(std::string("Grid/") + name)->GetComponent<UIButton>();
        engine.ui().focus().Move(UIFocus::Direction::None);
        // Walk there through the public steps: start from the first button, then go by name.
        for (int i = 0; i < 8 && engine.ui().focus().Focused() != b; ++i) {
            const Vec2 d = b->transform().position() - engine.ui().focus().Focused()->transform().position();
            engine.ui().focus().Move(std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? UIFocus::Direction::Right : UIFocus::Direction::Left)
                                                                   : (d.y > 0 ? UIFocus::Direction::Up : UIFocus::Direction::Down));
        }
        ASSERT_EQ(Focused(), name);
    }

    Engine engine{MakeOptions()};
    std::string hits;
};

TEST_F(UIFocusTest, ArrowsMoveToTheNearestButtonThatWay) {
    struct Case {
        const char* from;
        Key key;
        const char* to;
    };
    const Case cases[] = {
        {"A1", Key::Right, "A2"}, {"A2", Key::Right, "A3"}, {"A3", Key::Right, "Lone"},
        {"Lone", Key::Left, "A3"},  // straight ahead wins over the nearer-looking row below
        {"A1", Key::Left, "A1"},    // nothing that way: it stays
        {"A1", Key::Up, "A1"},
        {"A1", Key::Down, "B1"},  {"B1", Key::Up, "A1"},   {"A2", Key::Down, "B2"},
        {"B2", Key::Right, "A3"},  // B3 cannot be pressed: the nearest pressable one that way
        {"A3", Key::Down, "B2"},   // the same from above
        {"B2", Key::Left, "B1"},
    };
    for (const Case& c : cases) {
        FocusOn(c.from);
        Tap(c.key);
        EXPECT_EQ(Focused(), c.to) << c.from << " then key " << static_cast<int>(c.key);
    }
}

TEST_F(UIFocusTest, FirstKeyShowsTheFocusTheNextPressesAndATouchHidesIt) {
    EXPECT_EQ(Focused(), "");
    Tap(Key::Enter);
    EXPECT_EQ(Focused(), "A1");  // the top row's left-most
    EXPECT_TRUE(engine.world().Find("Grid/A1")->GetComponent<UIButton>()->focused);
    EXPECT_EQ(hits, "");
    Tap(Key::Enter);
    EXPECT_EQ(hits, "1");
    Pad(Input::PadRight);
    Pad(Input::PadJump);  // the pad's A presses in menus
    EXPECT_EQ(hits, "12");
    engine.input().TouchDown(1, {10.0f, 10.0f});
    Frame();
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(engine.world().Find("Grid/A2")->GetComponent<UIButton>()->focused);
}

TEST_F(UIFocusTest, AnOpenDialogHoldsTheFocus) {
    Tap(Key::Down);
    engine.world().FindIncludingInactive("Grid/Dialog")->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "No");  // the dialog's own pick
    for (Key k : {Key::Up, Key::Right, Key::Down}) {
        Tap(k);
        EXPECT_EQ(Focused(), "No");
    }
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "Yes");
    Tap(Key::Up);
    EXPECT_EQ(Focused(), "Yes");  // the grid behind is out of reach
    Tap(Key::Enter);
    EXPECT_EQ(hits, "7");
    engine.world().Find("Grid/Dialog")->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "A1");
}

TEST_F(UIFocusTest, PadBIsTheBackKeyOnlyInMenus) {
    engine.input().SetPad({}, {}, Input::PadGrenade);
    Frame();
    engine.input().SetPad({}, {}, Input::PadGrenade);
    EXPECT_TRUE(engine.input().menuMode());
    EXPECT_FALSE(engine.input().controls().grenade);
    engine.input().SetPad({}, {}, 0);
    Frame();
    // A stick on screen and no dialog: play, where B throws.
    GameObject& stick = engine.world().CreateObject("Stick");
    stick.AddComponent<UIJoystick>();
    Frame();
    EXPECT_FALSE(engine.input().menuMode());
    engine.input().SetPad({}, {}, Input::PadGrenade);
    EXPECT_TRUE(engine.input().controls().grenade);
    EXPECT_FALSE(engine.input().backPressed());
}

}  // namespace
}  // namespace sv
