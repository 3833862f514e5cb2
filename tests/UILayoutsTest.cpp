// Screens as data: layout files, their anchors, the text table and the operations buttons call.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/Renderer.h"
#include "platform/UIWidgets.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

// Builds layouts from JSON in a real Engine and checks what comes out: positions, texts, button
// calls, error lines and pixels. Add reads the JSON under a name, TryInstantiate builds objects
// from it, and a failure in either comes back as text in error. Operations are looked up at the
// build, so a test registers them before instantiating but may do so after Add. The pixel tests
// draw with a Renderer of their own and read the image back. The text table tests need no engine:
// they feed a TextTable from strings, a temporary folder or the shipped resources.
class UILayoutsTest : public ::testing::Test {
protected:
    // Runs as the initializer of engine, so the component types are registered before the Engine
    // is constructed. It is static because it is called while the fixture is still being built.
    static Engine::Options MakeOptions() {
        RegisterEngineComponents(ComponentTypes::Global());
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        return o;
    }
    // Many tests here provoke errors on purpose. The switch belongs to Log and not to the fixture,
    // so TearDown has to turn it back on for the tests that follow.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // Adds the layout and builds it; the error when either fails.
    GameObject* Build(const std::string& json, std::string& error, const char* name = "Test") {
        // A null return covers both stages; only the text in error tells a layout that could not
        // be read from one that could not be built.
        if (!engine.layouts().Add(name, json, error)) return nullptr;
        return engine.layouts().TryInstantiate(name, nullptr, error);
    }
    // A missing path is recorded as a failure, but the test goes on: instead of following a null
    // pointer it returns (-1, -1), a place none of the cases expects.
    Vec2 At(const char* path) {
        GameObject* o = engine.world().FindIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().position() : Vec2{-1.0f, -1.0f};
    }

    Engine engine{MakeOptions()};
};

// The screen is the 1920 x 1080 canvas, y up. A window 800 x 600 in the middle; its close
// button in its top right corner; a coin counter in the screen's top left, a pause button in
// its top right, a backdrop that ignores the safe area.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "children": [
    {"name": "Backdrop", "safeArea": false, "anchor": "bottom-left", "position": [10, 10]},
    {"name": "Coins", "anchor": "top-left", "position": [120, -60]},
    {"name": "Pause", "anchor": "top-right", "position": [-80, -80]},
    {"name": "Bottom", "anchor": "bottom"},
    {"name": "Window", "position": [0, -20],
     "components": [{"type": "UIImage", "settings": {"size": [800, 600], "art": "UI/window", "slice": [48, 96, 48, 48]}}],
     "children": [
       {"name": "Close", "anchor": "top-right", "position": [-40, -40],
        "components": [{"type": "UIButton", "settings": {"size": [64, 64]}}]},
       {"name": "Group", "position": [0, -200], "children": [
         {"name": "Inner", "anchor": "left", "position": [30, 0]}
       ]}
     ]}
  ]
})";

TEST_F(UILayoutsTest, ObjectsSitAtTheirAnchorOnTheScreenOrTheirParentsWidget) {
    struct Case {
        UILayouts::Insets safe;
        const char* path;
        Vec2 expected;
    };
    // The insets go left, top, right, bottom. The notch leaves a safe area from x 90 to 1880 and y
    // 30 to 1060, whose middle is (985, 545).
    const UILayouts::Insets none{}, notch{90.0f, 20.0f, 40.0f, 30.0f};
    // Without a named anchor an object hangs from the middle: Window is at (960, 540) plus (0,
    // -20). Close starts from the window's corner, half of 800 x 600 away, at (1360, 820), and its
    // offset brings it to (1320, 780). Inner measures from the window's left edge, 560 + 30 = 590,
    // at the window's own height of 520; Group's shift of -200 does not reach it.
    const Case cases[] = {
        {none, "Screen/Backdrop", {10.0f, 10.0f}},
        {none, "Screen/Coins", {120.0f, 1020.0f}},
        {none, "Screen/Pause", {1840.0f, 1000.0f}},
        {none, "Screen/Bottom", {960.0f, 0.0f}},
        {none, "Screen/Window", {960.0f, 520.0f}},
        {none, "Screen/Window/Close", {960.0f + 400.0f - 40.0f, 520.0f + 300.0f - 40.0f}},
        // An object without a widget passes its parent's edges on to its children.
        {none, "Screen/Window/Group/Inner", {960.0f - 400.0f + 30.0f, 520.0f}},
        // The safe area moves what anchors to the screen's edges, and only that.
        {notch, "Screen/Backdrop", {10.0f, 10.0f}},
        {notch, "Screen/Coins", {90.0f + 120.0f, 1080.0f - 20.0f - 60.0f}},
        {notch, "Screen/Pause", {1920.0f - 40.0f - 80.0f, 1080.0f - 20.0f - 80.0f}},
        {notch, "Screen/Bottom", {(90.0f + 1920.0f - 40.0f) * 0.5f, 30.0f}},
        {notch, "Screen/Window/Close", {(90.0f + 1880.0f) * 0.5f + 360.0f, (30.0f + 1060.0f) * 0.5f - 20.0f + 260.0f}},
    };
    std::string error;
    ASSERT_TRUE(engine.layouts().Add("Screen", kScreen, error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Set for each case, as one engine serves the whole loop and would otherwise still hold
        // the insets of the case before.
        engine.layouts().SetSafeArea(c.safe);
        GameObject* root = engine.layouts().TryInstantiate("Screen", nullptr, error);
        ASSERT_NE(root, nullptr) << error;
        const Vec2 at = At(c.path);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
        // The next case builds another root called Screen. This one has to be really gone by then,
        // or At could find the old object under the same path.
        engine.world().Destroy(*root);
        engine.world().FlushDestroys();
    }
}

TEST_F(UILayoutsTest, ALayoutBuiltInsideAnotherStillAnchorsToTheScreen) {
    GameObject& holder = engine.world().CreateObject("Holder");
    holder.transform().SetPosition({300.0f, 200.0f});
    std::string error;
    ASSERT_TRUE(engine.layouts().Add("Corner", R"({"name": "Corner", "anchor": "top-right", "position": [-50, -50]})", error));
    GameObject* corner = engine.layouts().TryInstantiate("Corner", &holder, error);
    ASSERT_NE(corner, nullptr) << error;
    EXPECT_EQ(corner->transform().parent(), &holder.transform());
    // 1920 - 50 and 1080 - 50 in world coordinates. The holder's (300, 200) adds nothing to the
    // place, although the parent link checked above is a real one.
    EXPECT_NEAR(corner->transform().position().x, 1870.0f, 0.01f);
    EXPECT_NEAR(corner->transform().position().y, 1030.0f, 0.01f);
}

TEST_F(UILayoutsTest, LabelsShowTheirTableTextAndButtonsCallTheirOperation) {
    int opened = 0, picked = 0;
    // Both operations must exist before Build, which refuses a button that names an operation
    // nobody has registered.
    engine.operations().Register("OpenSettings", [&opened] { ++opened; });
    engine.operations().RegisterWithArgument("SelectLevel", [&picked](int level) { picked = level; });
    std::string error;
    GameObject* root = Build(R"({
      "name": "Menu",
      "children": [
        {"name": "Title", "components": [{"type": "UILabel", "settings": {"textId": "level.coming_soon", "color": "#ffcc00"}}]},
        {"name": "Settings", "components": [{"type": "UIButton", "settings": {"operation": "OpenSettings"}}]},
        {"name": "Level3", "components": [{"type": "UIButton", "settings": {"operation": "SelectLevel", "argument": 3}}]}
      ]})", error);
    ASSERT_NE(root, nullptr) << error;
    auto* title = engine.world().Find("Menu/Title")->GetComponent<UILabel>();
    // The layout holds only the id; the words come from the shipped English table, so editing that
    // entry breaks this line too.
    EXPECT_EQ(title->text(), "New level coming soon!");
    EXPECT_FLOAT_EQ(title->color.r, 1.0f);
    // The green byte cc is 204, and 204 / 255 = 0.8. It has no exact float, hence the tolerance;
    // ff and 00 land exactly on 1 and 0.
    EXPECT_NEAR(title->color.g, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(title->color.b, 0.0f);
    engine.world().Find("Menu/Settings")->GetComponent<UIButton>()->Click();
    // The handler receives the argument written in the layout, so the 3 seen in picked has
    // travelled from the JSON through the click.
    engine.world().Find("Menu/Level3")->GetComponent<UIButton>()->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(picked, 3);
}

// Every wrong layout is refused with one line that names the file, the object and the field.
TEST_F(UILayoutsTest, AWrongLayoutIsRefusedNamingTheFileTheObjectAndTheField) {
    // Registered without an argument. The sound layout needs it to build, and the last case needs
    // it to exist so that the refusal is about the argument and not about the name.
    engine.operations().Register("Play", [] {});
    struct Case {
        const char* what;
        const char* object;  // the layout's one child
        // Null marks a layout that must build. For the others it is a part of the error line, so
        // wording that follows it may change without breaking the test.
        const char* mustMention;
    };
    // The sound layout comes first as a control: it goes through the same wrapping as the rest, so
    // a refusal further down is due to the child object and not to the root around it.
    const Case cases[] = {
        {"a sound layout", R"({"name": "Ok", "anchor": "top", "components": [{"type": "UIButton", "settings": {"operation": "Play"}}]})", nullptr},
        {"an unknown object field", R"({"name": "Btn", "anchr": "top"})", "Bad/Btn: unknown field \"anchr\""},
        {"an unknown widget field", R"({"name": "Btn", "components": [{"type": "UIButton", "settings": {"colour": [1, 0, 0]}}]})",
         "Bad/Btn: component 0 (UIButton): field colour: unknown field"},
        {"an unknown anchor", R"({"name": "Btn", "anchor": "middle"})", "Bad/Btn: field \"anchor\" must be one of"},
        {"a safe area that is not a flag", R"({"name": "Btn", "safeArea": 1})", "Bad/Btn: field \"safeArea\" must be true or false"},
        {"a size that is not a pair", R"({"name": "Img", "components": [{"type": "UIImage", "settings": {"size": 40}}]})",
         "Bad/Img: component 0 (UIImage): field size"},
        {"a colour that is not one", R"({"name": "Img", "components": [{"type": "UIImage", "settings": {"color": "#12345"}}]})",
         "Bad/Img: component 0 (UIImage): field color"},
        {"an unknown widget", R"({"name": "Img", "components": [{"type": "UIPicture"}]})",
         "Bad/Img: component 0: unknown component type \"UIPicture\""},
        {"an unknown text id", R"({"name": "Lbl", "components": [{"type": "UILabel", "settings": {"textId": "home.nothing"}}]})",
         "Bad/Lbl: component 0 (UILabel): field textId: no text \"home.nothing\" in Text/en.json"},
        {"a text written into the layout", R"({"name": "Lbl", "components": [{"type": "UILabel", "settings": {"text": "Play"}}]})",
         "Bad/Lbl: component 0 (UILabel): field text:"},
        {"an unknown art id", R"({"name": "Img", "components": [{"type": "UIImage", "settings": {"art": "UI/panle"}}]})",
         "Bad/Img: component 0 (UIImage): field art: no picture \"UI/panle\""},
        {"an art id leaving the folder", R"({"name": "Img", "components": [{"type": "UIImage", "settings": {"art": "../Text/en"}}]})",
         "Bad/Img: component 0 (UIImage): field art: \"../Text/en\" is not an art id"},
        {"an unknown pressed picture", R"({"name": "Btn", "components": [{"type": "UIButton", "settings": {"art": "UI/button_normal", "pressedArt": "UI/button_down"}}]})",
         "Bad/Btn: component 0 (UIButton): field pressedArt: no picture \"UI/button_down\""},
        {"three slice insets", R"({"name": "Img", "components": [{"type": "UIImage", "settings": {"art": "UI/panel", "slice": [32, 32, 32]}}]})",
         "Bad/Img: component 0 (UIImage): field slice: must be four insets"},
        {"a negative slice inset", R"({"name": "Img", "components": [{"type": "UIImage", "settings": {"art": "UI/panel", "slice": [32, -1, 32, 32]}}]})",
         "Bad/Img: component 0 (UIImage): field slice"},
        {"an operation the scene does not offer", R"({"name": "Btn", "components": [{"type": "UIButton", "settings": {"operation": "Plya"}}]})",
         "Bad/Btn: component 0 (UIButton): field operation: no operation \"Plya\" in this scene"},
        {"an argument to an operation that takes none", R"({"name": "Btn", "components": [{"type": "UIButton", "settings": {"operation": "Play", "argument": 2}}]})",
         "Bad/Btn: component 0 (UIButton): field argument: operation \"Play\" takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The child is put under a root named Bad, which is why the expected paths read Bad/Btn.
        // The layout's name is Bad as well and gives the file name in the error. The name is used
        // again for each case, so the newest text must take the place of the one before.
        const std::string json = std::string(R"({"name": "Bad", "children": [)") + c.object + "]}";
        GameObject* root = Build(json, error, "Bad");
        if (!c.mustMention) {
            ASSERT_NE(root, nullptr) << error;
            // Only the sound case leaves a root to remove; it goes at the flush after the loop.
            engine.world().Destroy(*root);
            continue;
        }
        EXPECT_EQ(root, nullptr);
        // rfind with position 0 can match only at the very start, so this checks a prefix: the
        // file has to come first in the line.
        EXPECT_EQ(error.rfind("UI/Bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    // The flush has to precede the lookup, or the sound layout's root could still be found and be
    // taken for a leftover of a refused one. The lookup includes inactive objects so that a
    // half-built root cannot hide from it.
    engine.world().FlushDestroys();
    EXPECT_EQ(engine.world().FindIncludingInactive("Bad"), nullptr) << "a layout refused when built leaves nothing behind";
}

TEST_F(UILayoutsTest, AnOperationIsCheckedWhenTheLayoutIsBuiltSoEachSceneOffersItsOwn) {
    const char* json = R"({"name": "Pause", "components": [{"type": "UIButton", "settings": {"operation": "Resume"}}]})";
    std::string error;
    // Add accepts the text while nobody offers Resume yet; the refusal comes one line later, at
    // the build.
    ASSERT_TRUE(engine.layouts().Add("Pause", json, error)) << "reading a layout does not need the scene: " << error;
    EXPECT_EQ(engine.layouts().TryInstantiate("Pause", nullptr, error), nullptr);

    int resumed = 0;
    // Neither owner nor lifetime is given, so the operation belongs to the scene and goes when
    // ClearScene is called below.
    engine.operations().Register("Resume", [&resumed] { ++resumed; });
    // The layout is not added again: the text read before the operation existed can be built now
    // that it does.
    GameObject* pause = engine.layouts().TryInstantiate("Pause", nullptr, error);
    ASSERT_NE(pause, nullptr) << error;
    pause->GetComponent<UIButton>()->Click();
    EXPECT_EQ(resumed, 1);

    // The scene's operations go with it; the program's stay.
    engine.operations().Register("Toast", [] {}, nullptr, ServiceLifetime::Program);
    engine.ClearScene();
    EXPECT_FALSE(engine.operations().Has("Resume"));
    EXPECT_TRUE(engine.operations().Has("Toast"));
    // Back to where the test began: without Resume the same layout is refused again, although it
    // was built a moment ago.
    EXPECT_EQ(engine.layouts().TryInstantiate("Pause", nullptr, error), nullptr);
}

TEST_F(UILayoutsTest, AnOwnerTakesBackOnlyItsOwnOperations) {
    int panel = 0, other = 0;
    UIOperations& ops = engine.operations();
    // The address of the counter serves as the owner's identity. Two names share the owner &panel
    // and one belongs to &other, so a removal by owner can be told from a removal of everything.
    ops.Register("Close", [&panel] { ++panel; }, &panel);
    ops.Register("Open", [&panel] { ++panel; }, &panel);
    ops.Register("Back", [&other] { ++other; }, &other);
    // The name matches but the owner does not, so Back must survive; the Call below proves that it
    // does and that its handler still runs.
    ops.Unregister("Back", &panel);  // not its own
    ops.UnregisterAll(&panel);
    EXPECT_FALSE(ops.Has("Close"));
    EXPECT_FALSE(ops.Has("Open"));
    EXPECT_TRUE(ops.Call("Back"));
    EXPECT_FALSE(ops.Call("Close")) << "a name nobody offers does nothing";
    EXPECT_EQ(other, 1);
    // Still 0, as the single call to one of this owner's names came after its removal and reached
    // no handler.
    EXPECT_EQ(panel, 0);
}

TEST_F(UILayoutsTest, InstantiateEndsTheProgramWithExit2OnAWrongLayout) {
    std::string error;
    ASSERT_TRUE(engine.layouts().Add("Home", R"({"name": "Home", "components": [{"type": "UIButton", "settings": {"operation": "Nope"}}]})", error));
    // Unlike TryInstantiate, this form takes no error string. It asks the engine to quit and
    // returns null, so the process runs on, and a caller still has to cope with the null.
    EXPECT_EQ(engine.layouts().Instantiate("Home"), nullptr);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 2);
}

TEST_F(UILayoutsTest, AMissingLayoutSaysWhichFileItLookedFor) {
    std::string error;
    // The question fills in error too, so a caller can report the expected file without trying to
    // build anything.
    EXPECT_FALSE(engine.layouts().Has("NoSuchScreen", error));
    EXPECT_NE(error.find("UI/NoSuchScreen.json"), std::string::npos) << error;
    // Has to come before ValidateAll, since a component type that is not registered makes a layout
    // fail to read.
    StormvaleGame();  // the shipped layouts also name the game's own components
    const auto errors = engine.layouts().ValidateAll({"Tutorial"});
    EXPECT_TRUE(errors.empty()) << "every shipped layout reads: " << (errors.empty() ? "" : errors.front());
}

// The frame's corners are drawn as they are in the picture, however large the panel.
TEST_F(UILayoutsTest, ASlicedFrameKeepsItsCornersAsDrawn) {
    // At the canvas's own size one layout unit is one pixel, so the corners can be compared pixel
    // by pixel without any scaling.
    Renderer renderer(1920, 1080);
    renderer.canvas().art().SetFolder(std::string(STORMVALE_RESOURCES) + "/Art");
    World world;
    // Objects are placed by their middle. Without slice insets the picture is stretched as a
    // whole; with them the outer 32 units keep their size.
    auto panel = [&world](Vec2 at, Vec2 size, bool sliced) {
        GameObject& o = world.CreateObject("Panel");
        o.transform().SetPosition(at);
        auto& image = o.AddComponent<UIImage>();
        image.art = "UI/panel";
        image.size = size;
        if (sliced) image.slice = {32.0f, 32.0f, 32.0f, 32.0f};
        return &o;
    };
    // The picture at its own size, and sliced over a wide, tall panel, both with their top
    // left corner at a known place: (100, 100) and (500, 100) from the top left of the screen.
    panel({100.0f + 48.0f, 1080.0f - 100.0f - 48.0f}, {96.0f, 96.0f}, false);
    // From a corner at (500, 100), counted from the top left, to a middle with y up: 500 + 300 =
    // 800, and 1080 - 100 - 200 = 780.
    panel({500.0f + 300.0f, 1080.0f - 100.0f - 200.0f}, {600.0f, 400.0f}, true);
    // The control: the same size without slicing, with its corner at (1200, 100).
    panel({1200.0f + 300.0f, 1080.0f - 100.0f - 200.0f}, {600.0f, 400.0f}, false);
    renderer.Render(world);
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(renderer.canvas().ReadPixels(argb));
    const int width = renderer.canvas().width();
    // The pixels lie row by row from the top left with y down, the reverse of the layout's y.
    auto pixel = [&](int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; };
    int same = 0, differs = 0, checked = 0;
    // Each third pixel of the 32 x 32 corner, 0 to 30 on both axes: 11 * 11 = 121 samples.
    for (int y = 0; y < 32; y += 3) {
        for (int x = 0; x < 32; x += 3) {
            ++checked;
            if (pixel(100 + x, 100 + y) == pixel(500 + x, 100 + y)) ++same;
            if (pixel(100 + x, 100 + y) != pixel(1200 + x, 100 + y)) ++differs;
        }
    }
    EXPECT_EQ(same, checked) << "the sliced corner matches the picture's";
    EXPECT_GT(differs, 0) << "a plain stretch would not (the check can tell them apart)";
}

// A see-through colour written in a layout keeps its alpha all the way to the pixels: a fade
// halves what is under it, a tinted picture blends, and a cover drawn opaque hides.
TEST_F(UILayoutsTest, SeeThroughLayoutColoursBlendOverWhatIsBeneath) {
    std::string error;
    // White lies beneath at sorting order 1, with the three covers side by side above it at order
    // 2. Each is 400 wide around x 480, 960 and 1440, so the samples below hit their middles, and
    // x 100 is clear of them all.
    ASSERT_NE(Build(R"({"name": "Backdrop", "children": [
        {"name": "White", "safeArea": false, "components": [{"type": "UIImage", "settings": {"size": [1920, 1080], "color": "#ffffff", "sortingOrder": 1}}]},
        {"name": "Fade", "position": [-480, 0], "components": [{"type": "UIImage", "settings": {"size": [400, 400], "color": "#00000080", "sortingOrder": 2}}]},
        {"name": "Tinted", "components": [{"type": "UIImage", "settings": {"size": [400, 400], "art": "UI/panel", "slice": [32, 32, 32, 32], "color": [0, 0, 0, 0.5], "sortingOrder": 2}}]},
        {"name": "Cover", "position": [480, 0], "components": [{"type": "UIImage", "settings": {"size": [400, 400], "color": [0, 0, 0, 1], "sortingOrder": 2}}]}
    ]})", error), nullptr) << error;
    Renderer renderer(1920, 1080);
    renderer.canvas().art().SetFolder(std::string(STORMVALE_RESOURCES) + "/Art");
    // The engine's world is drawn as built, without a Step in between.
    renderer.Render(engine.world());
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(renderer.canvas().ReadPixels(argb));
    // Takes bits 16 to 23 of an ARGB value. The covers are black over white, so one channel is
    // enough to measure them.
    auto red = [&](int x, int y) { return static_cast<int>((argb[static_cast<std::size_t>(y) * 1920 + x] >> 16) & 0xFF); };
    EXPECT_EQ(red(100, 540), 255) << "outside every cover";
    // Alpha 80 in hex is 128 of 255, which leaves about 127 of the white; the tolerance of 2
    // allows for rounding.
    EXPECT_NEAR(red(480, 540), 128, 2) << "the half fade";
    EXPECT_LT(red(960, 540), 200) << "the tinted picture darkens";
    // A 0 here would mean that the alpha was lost on the way and the tint drawn as solid black.
    EXPECT_GT(red(960, 540), 0) << "but lets the white through";
    EXPECT_EQ(red(1440, 540), 0) << "the opaque cover";
}

TEST_F(UILayoutsTest, ASlicedFrameShowsNoSeamWhereItsCellsMeetInsideAPixel) {
    // At 1280 x 720 a 32 px inset is 21.33 screen pixels, so buttons at the places and sizes a
    // dialog gives them have their cell edges inside a pixel; each button's highlight, one colour
    // along a row, must still read as one colour across those edges.
    Renderer renderer(1280, 720);
    renderer.canvas().art().SetFolder(std::string(STORMVALE_RESOURCES) + "/Art");
    World world;
    struct Face {
        Vec2 at, size;
    };
    // Middles and sizes in canvas units, not in screen pixels; the pixel positions are worked out
    // from them below.
    const Face faces[] = {{{1145.0f, 560.0f}, {330.0f, 100.0f}}, {{775.0f, 560.0f}, {330.0f, 100.0f}},
                          {{960.0f, 690.0f}, {460.0f, 112.0f}}, {{1280.0f, 200.0f}, {290.0f, 104.0f}}};
    for (const Face& f : faces) {
        GameObject& o = world.CreateObject("Button");
        o.transform().SetPosition(f.at);
        auto& image = o.AddComponent<UIImage>();
        image.art = "UI/button_normal";
        image.size = f.size;
        image.slice = {32.0f, 32.0f, 32.0f, 32.0f};
    }
    renderer.Render(world);
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(renderer.canvas().ReadPixels(argb));
    const int width = renderer.canvas().width();
    // Two thirds. The first face starts at x 980, so its left cell ends at 1012 * 2 / 3 = 674.67,
    // inside pixel 674.
    const float scale = 720.0f / 1080.0f;
    for (const Face& f : faces) {
        // A row through the face's highlight band, from past its rounded ends to before them.
        const int y = static_cast<int>((1080.0f - f.at.y - f.size.y * 0.5f + 17.0f) * scale);
        // For the first face the row runs from pixel 670 to 856, which takes in the cell edge at
        // 674. The extra pixel taken off at both ends keeps the row clear of the rounding in the
        // casts.
        const int from = static_cast<int>((f.at.x - f.size.x * 0.5f + 24.0f) * scale) + 1;
        const int to = static_cast<int>((f.at.x + f.size.x * 0.5f - 24.0f) * scale) - 1;
        // The reference colour is taken from the middle of the row, pixel 763 on the first face,
        // well away from the cell edges where a seam would show.
        const std::uint32_t face = argb[static_cast<std::size_t>(y) * width + (from + to) / 2];
        int seams = 0;
        // The comparison adds 1 for each pixel of another colour. There is no tolerance, so even a
        // slight blend at an edge counts.
        for (int x = from; x <= to; ++x) seams += argb[static_cast<std::size_t>(y) * width + x] != face;
        EXPECT_EQ(seams, 0) << "button at " << f.at.x << ", " << f.at.y;
    }
}

TEST(TextTableTest, TextsFillTheirPlacesAndAMissingIdShowsItself) {
    TextTable table;
    // Add returns an error when it has one, so a false result means the table was accepted.
    ASSERT_FALSE(table.Add(R"({"reward.coins": "Coins +{0}", "level.stage": "Stage {0}-{1}", "odd": "{{0}} {1} {x}"})", "Text/en.json"));
    EXPECT_EQ(table.Format("reward.coins", {"5000"}), "Coins +5000");
    // The number in braces picks the argument by position, counted from 0.
    EXPECT_EQ(table.Format("level.stage", {"3", "2"}), "Stage 3-2");
    EXPECT_EQ(table.Format("odd", {"a"}), "{0} {1} {x}") << "literal braces, a place with no argument, not a place";
    // There is no fixture here to mute the log, so the test does it around the one lookup that is
    // meant to fail.
    Log::SetStderrEnabled(false);
    EXPECT_EQ(table.Get("home.missing"), "home.missing");
    Log::SetStderrEnabled(true);
}

TEST(TextTableTest, AWrongTableIsRefusedNamingTheId) {
    struct Case {
        const char* json;
        const char* mustMention;
    };
    // A table is flat: an object nested under an id is refused like any other value that is not a
    // text. The last case is cut off in the middle, so it fails as JSON before any id is looked
    // at.
    const Case cases[] = {
        {R"({"ok": "Fine"})", nullptr},
        {R"(["Play"])", "must be an object"},
        {R"({"home.play": 3})", "\"home.play\": must be a text"},
        {R"({"home play": "Play"})", "\"home play\": an id is"},
        {R"({"a": {"b": "c"}})", "\"a\": must be a text"},
        {R"({"a": )", "invalid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new table for each case, so no id or error carries over from the one before.
        TextTable table;
        auto error = table.Add(c.json, "Text/xx.json");
        if (!c.mustMention) {
            EXPECT_FALSE(error);
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->rfind("Text/xx.json: ", 0), 0u) << *error;
        EXPECT_NE(error->find(c.mustMention), std::string::npos) << *error;
    }
}

// Each area of the game keeps its texts in its own file beside the main table; an id that two
// files both write is refused rather than one silently hiding the other.
TEST(TextTableTest, AreaFilesJoinTheMainTableAndMayNotRepeatAnId) {
    testing_support::TempFolder root;
    std::filesystem::create_directories(root / "Text/en");
    std::filesystem::create_directories(root / "Text/fr");
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before Load reads it.
    auto write = [&root](const std::string& file, const std::string& text) { std::ofstream(root / file) << text; };
    write("Text/en.json", R"({"home.play": "Play"})");
    write("Text/en/shop.json", R"({"shop.buy": "Buy"})");
    write("Text/fr.json", R"({"home.play": "Jouer"})");
    write("Text/fr/shop.json", R"({"shop.buy": "Acheter"})");
    Resources resources(root.path());
    TextTable table;
    // The main file and the area file share a language, and one Load must bring in both: each of
    // the two ids below is written in a different one.
    ASSERT_FALSE(table.Load(resources, "fr"));
    EXPECT_EQ(table.Get("home.play"), "Jouer");
    EXPECT_EQ(table.Get("shop.buy"), "Acheter");

    write("Text/en/wheel.json", R"({"home.play": "Spin"})");
    // The same table is loaded a second time. The ids it already holds must not count as repeats;
    // the clash reported has to be the one between the two English files.
    auto error = table.Load(resources);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Text/en/wheel.json: \"home.play\" is already written in Text/en.json"), std::string::npos)
        << *error;
}

// The Parts' fixed texts are the English entries exactly, composed texts included.
TEST(TextTableTest, TheEnglishTableHoldsTheGamesFixedTexts) {
    Resources resources(STORMVALE_RESOURCES);
    TextTable table;
    ASSERT_FALSE(table.Load(resources)) << "the shipped table reads";
    struct Case {
        const char* id;
        // Room for the longest case. Shorter ones leave the other places default-initialized, and
        // a text without those places ignores them.
        std::array<std::string_view, 3> arguments;
        const char* text;
    };
    const Case cases[] = {
        {"wallet.not_enough_gems", {}, "Not Enough Gems"},
        {"language.dont_have_enough_coin", {}, "You don't have enough coins"},
        {"language.mini_shop_dont_enough_coin", {}, "You dont have enough Coins, want buy more ?"},
        {"language.your_playing_exp", {}, "Your playing experience is our top priority.Thank you for playing."},
        {"level.coming_soon", {}, "New level coming soon!"},
        {"level.number_grenade", {"3"}, "Number Grenade +3"},
        {"wallet.coins_added", {"200"}, "Purchase Success, Number Coins + 200"},
        {"wallet.gems_added", {"550"}, "Purchase Success. Number Gems + 550"},
        {"gift.video_every", {"5"}, "Video rewards will be available every 5 minutes."},
        {"reward.coins", {"5000"}, "Coins +5000"},
        {"inventory.unlock_gun_hint", {"1", "3", ""}, "Complete level 1-3 "},
        {"inventory.unlock_gun_hint", {"2", "5", "Hell"}, "Complete level 2-5 Hell"},
        {"popup.gun_unlocked", {"F Plus"}, "Gun F Plus Unlocked"},
        {"shop.purchase_failed", {"Remove Ads"}, "Purchased Failed, The purchase of product Remove Ads has failed."},
        {"home.days", {"7"}, "7 days"},
        {"popup.price_default", {}, "0.99$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Checked first because a missing id is shown as itself: without this the failure would
        // look like wrong wording instead of a missing entry.
        ASSERT_TRUE(table.Has(c.id));
        EXPECT_EQ(table.Format(c.id, {c.arguments[0], c.arguments[1], c.arguments[2]}), c.text);
    }
}

TEST(TextTableTest, AnotherLanguageFallsBackToEnglishForWhatItHasNotTranslated) {
    Resources resources(STORMVALE_RESOURCES);
    TextTable table;
    ASSERT_FALSE(table.Load(resources));
    // The id is already in the English table, yet this is no repeat, since the clash rule holds
    // within one language. The file name is what tells the table that these texts are French.
    ASSERT_FALSE(table.Add(R"({"level.coming_soon": "Bientot !"})", "Text/fr.json"));
    EXPECT_EQ(table.Get("level.coming_soon"), "Bientot !");
    EXPECT_EQ(table.Get("wallet.not_enough_gems"), "Not Enough Gems");
    // Load returns its error, so a value here means the language was refused.
    EXPECT_TRUE(table.Load(resources, "xx").has_value()) << "a language without its file";
    EXPECT_TRUE(table.Load(resources, "../en").has_value()) << "a language is a name, not a path";
}

}  // namespace
}  // namespace sv
