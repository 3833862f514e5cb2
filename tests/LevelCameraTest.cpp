// The level camera: screen-edge markers, shakes through the rig, the boss-intro scroll.
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "level/CameraManager.h"
#include "level/CameraShake.h"
#include "level/MoveCamera.h"
#include "level/SetPositionObjectFollowSizeCamera.h"
#include "platform/Camera2D.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"

namespace sv {
namespace {

// Builds a camera object in a real engine, steps it frame by frame and compares the positions that
// result. The window is fixed at 1920 by 1080 because the expected edge positions follow from its
// 16:9 shape. GameContext::playerDie is static and outlives the engine, so it is cleared before
// and after each test; otherwise one test's dead player would hold up the scroll in the next.
class LevelCameraTest : public ::testing::Test {
protected:
    LevelCameraTest() {
        Log::SetStderrEnabled(false);
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        engine->renderer().Resize(1920, 1080);
        GameContext::playerDie = false;
    }
    ~LevelCameraTest() override {
        GameContext::playerDie = false;
        Log::SetStderrEnabled(true);
    }
    World& world() { return engine->world(); }
    std::unique_ptr<Engine> engine;
};

TEST_F(LevelCameraTest, EdgeMarkersSitJustBeyondTheScreen) {
    GameObject& right = world().CreateObject("RightEdge");
    GameObject& left = world().CreateObject("LeftEdge");
    left.transform().SetPosition({0.0f, 2.0f});
    GameObject& cam = world().CreateObject("Main Camera");
    cam.transform().SetPosition({3.0f, 0.0f});
    cam.AddComponent<Camera2D>().orthographicSize = 5.0f;
    auto& edges = cam.AddComponent<SetPositionObjectFollowSizeCamera>();
    edges.arrObjectRight = {"RightEdge"};
    edges.arrPosXRight = {1.0f};
    edges.arrObjectLeft = {"LeftEdge"};
    edges.arrPosXLeft = {0.5f};
    engine->Step();
    // Half the visible width: orthographicSize 5 is half the height, and 5 * 16 / 9 = 8.8889.
    EXPECT_NEAR(GameContext::sizeBoundCam, 8.8889f, 1e-3f);
    EXPECT_FLOAT_EQ(GameContext::ratioCam, 16.0f / 9.0f);
    EXPECT_EQ(edges.aspectRatio, (Vec2{16.0f, 9.0f}));
    // The right offset is added outward from the edge: 3 + 8.8889 + 1 = 12.8889. The camera's own
    // x of 3 has to be counted in.
    EXPECT_NEAR(right.transform().position().x, 3.0f + 9.8889f, 1e-3f);
    // A positive left offset moves the marker to the right, towards the centre: 3 - 8.8889 + 0.5 =
    // -5.3889.
    EXPECT_NEAR(left.transform().position().x, 3.0f - (8.8889f - 0.5f), 1e-3f);
    EXPECT_FLOAT_EQ(left.transform().position().y, 2.0f) << "pinning keeps the height";
}

TEST_F(LevelCameraTest, ShakesGoThroughTheRigAndAMissingPresetIsHarmless) {
    GameObject& cam = world().CreateObject("Main Camera");
    cam.AddComponent<Camera2D>();
    auto& rig = cam.AddComponent<CameraRig>();
    auto& manager = cam.AddComponent<CameraManager>();
    EXPECT_EQ(CameraManager::current, &manager);
    manager.ShakeExplosion();
    engine->Step();
    EXPECT_TRUE(rig.IsShaking());
    rig.shakePresets.clear();
    manager.Shake();  // nothing to play: a log line, no crash
    // The other missing case: this object has no CameraRig at all, where the first one had a rig
    // with an empty preset list.
    GameObject& bare = world().CreateObject("Bare");
    bare.AddComponent<CameraManager>().Shake();
}

TEST_F(LevelCameraTest, HandShakeReturnsTheCameraWhereItWas) {
    GameObject& cam = world().CreateObject("Main Camera");
    cam.transform().SetPosition({4.0f, 1.0f});
    auto& shake = cam.AddComponent<CameraShake>();
    engine->Step();
    shake.Shake(0.3f, 0.25f);
    // At 1/60 s a frame, five frames are about 0.08 s, less than either argument of Shake. The 30
    // that follow bring it to about 0.58 s, past both.
    for (int i = 0; i < 5; ++i) engine->Step();
    EXPECT_NE(cam.transform().position(), (Vec2{4.0f, 1.0f}));
    for (int i = 0; i < 30; ++i) engine->Step();
    // The comparison is exact, so the resting position has to be restored and not merely
    // approached.
    EXPECT_EQ(cam.transform().position(), (Vec2{4.0f, 1.0f}));
}

TEST_F(LevelCameraTest, TheIntroScrollStopsWhileThePlayerIsDead) {
    GameObject& target = world().CreateObject("CameraTarget");
    auto& scroll = target.AddComponent<MoveCamera>();
    scroll.speed = 1.0f;
    scroll.xIntro = 5.0f;
    engine->Step();
    for (int i = 0; i < 60; ++i) engine->Step();
    float x = target.transform().position().x;
    // Sixty frames at speed 1 make one unit; the tolerance of 0.05 is three frames of travel.
    EXPECT_NEAR(x, 1.0f, 0.05f);
    GameContext::playerDie = true;
    for (int i = 0; i < 60; ++i) engine->Step();
    // Compared with the measured x, so a whole second of frames with the player dead must add
    // nothing.
    EXPECT_FLOAT_EQ(target.transform().position().x, x);
    GameContext::playerDie = false;
    // Ten more seconds leave time to reach the stop, and the check against xStop would also catch
    // running past it.
    for (int i = 0; i < 600; ++i) engine->Step();
    EXPECT_NEAR(target.transform().position().x, scroll.xStop, 0.05f) << "the intro ends at its stop";
}

}  // namespace
}  // namespace sv
