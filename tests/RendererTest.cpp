// Drawing order, culling and the camera's visibility notices.
#include <gtest/gtest.h>

#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/ShapeRenderer.h"
#include "platform/World.h"

namespace sv {
namespace {

// Counts the visibility notices its object receives, so a test can tell a missing notice from a
// repeated one.
class Watcher : public Component {
public:
    std::string_view TypeName() const override { return "Watcher"; }
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
    int shown = 0, hidden = 0;
};

// Gives the tests a world with one camera and a renderer of 160 by 90 pixels. The world is
// declared first, so it is built before the renderer and destroyed after it.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() : renderer(160, 90) {
        GameObject& cam = world.CreateObject("Main Camera");
        cam.AddComponent<Camera2D>().orthographicSize = 5.0f;
    }
    // Returns the shape rather than the object, so that callers can change its sorting or reach
    // the object through gameObject().
    ShapeRenderer& Square(const char* name, Vec2 at, Color color) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& s = o.AddComponent<ShapeRenderer>();
        s.color = color;
        s.size = {2.0f, 2.0f};
        return s;
    }
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> argb;
        EXPECT_TRUE(renderer.canvas().ReadPixels(argb));
        return argb;
    }
    // Takes row 45, column 80, which is index 7280. Alpha is kept here, so opaque blue reads as
    // 0xFF0000FF.
    std::uint32_t CenterPixel() {
        const RenderCanvas& c = renderer.canvas();
        return Pixels()[static_cast<std::size_t>(c.height() / 2) * c.width() + c.width() / 2];
    }
    World world;
    Renderer renderer;
};

TEST_F(RendererTest, SortingLayerOutranksSortingOrder) {
    ShapeRenderer& hill = Square("Hill", {0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    hill.sortingLayer = SortingLayers::kBackground;
    // A high order inside a lower layer: if the order were compared before the layer, the red hill
    // would cover the blue square.
    hill.sortingOrder = 99;
    Square("Player", {0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    renderer.Render(world);
    EXPECT_EQ(CenterPixel(), 0xFF0000FFu) << "the default layer covers the background";
}

TEST_F(RendererTest, ObjectsHearWhenTheyEnterAndLeaveTheView) {
    ShapeRenderer& coin = Square("Coin", {30.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 1.0f});
    Watcher& w = coin.gameObject().AddComponent<Watcher>();
    renderer.UpdateVisibility(world);
    EXPECT_EQ(w.shown, 0);
    coin.transform().SetPosition({2.0f, 0.0f});
    renderer.UpdateVisibility(world);
    // The second pass changes nothing in the scene, so it must not send the notice again; shown
    // stays at 1.
    renderer.UpdateVisibility(world);
    EXPECT_EQ(w.shown, 1);
    coin.transform().SetPosition({-30.0f, 0.0f});
    renderer.UpdateVisibility(world);
    EXPECT_EQ(w.hidden, 1);

    // A pooled object switched off in view is seen afresh when it comes back.
    coin.transform().SetPosition({0.0f, 0.0f});
    // Coming back into view raises shown to 2, and switching the coin off and on raises it to 3.
    // Hidden stays at 1, because switching off an object in view sends no invisible notice.
    renderer.UpdateVisibility(world);
    coin.gameObject().SetActive(false);
    renderer.UpdateVisibility(world);
    coin.gameObject().SetActive(true);
    renderer.UpdateVisibility(world);
    EXPECT_EQ(w.shown, 3);
    EXPECT_EQ(w.hidden, 1);
}

// The drawables watched between passes follow what the scene makes and ends, including what a
// visibility receiver makes or ends at once during a pass.
class Spawner : public Component {
public:
    std::string_view TypeName() const override { return "Spawner"; }
    // Runs in the middle of a visibility pass. It adds a new drawable and removes another while
    // the renderer is still working through the ones it watches.
    void OnBecameVisible() override {
        GameObject& spark = world().CreateObject("Spark");
        spark.AddComponent<ShapeRenderer>().size = {1.0f, 1.0f};
        *made = &spark.AddComponent<Watcher>();
        if (GameObject* victim = world().Find("Victim")) world().Destroy(*victim);
        // Carries out the destruction now, inside the pass, instead of leaving it for a later
        // flush.
        world().FlushDestroys();
    }
    // Points at the test's own pointer, which receives the new Watcher. It must be set before the
    // spawner is first seen, as OnBecameVisible writes through it.
    Watcher** made = nullptr;
};

TEST_F(RendererTest, DrawablesMadeOrEndedBetweenAndDuringPassesAreWatched) {
    // A first pass with only the camera in the scene, so the shapes below are added after the
    // renderer has already run once.
    renderer.UpdateVisibility(world);
    ShapeRenderer& later = Square("Later", {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    Watcher& seen = later.gameObject().AddComponent<Watcher>();
    renderer.UpdateVisibility(world);
    EXPECT_EQ(seen.shown, 1);

    Watcher* spark = nullptr;
    Square("Spawner", {1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}).gameObject().AddComponent<Spawner>().made = &spark;
    // Watched after the spawner, and gone before the pass reaches it.
    Square("Victim", {-1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}).gameObject().AddComponent<ShapeRenderer>();
    renderer.UpdateVisibility(world);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(world.Find("Victim"), nullptr);
    // The spark was born during the last pass. Whichever of the two passes notices it, the total
    // must be exactly one notice.
    renderer.UpdateVisibility(world);
    EXPECT_EQ(spark->shown, 1);
    // After the flush, later and seen refer to an ended object and must not be used again.
    world.Destroy(later.gameObject());
    world.FlushDestroys();
    renderer.UpdateVisibility(world);  // nothing of the ended object is touched
}

TEST_F(RendererTest, ShapesOutsideTheViewAreNotDrawn) {
    Square("FarAway", {100.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    renderer.Render(world);
    // Looks through the whole picture for the square's opaque white. ASSERT stops at the first hit
    // instead of reporting up to 14400 pixels.
    for (std::uint32_t p : Pixels()) ASSERT_NE(p, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace sv
