// The camera rig: following, boundaries, cinematics, shakes and fades.
#include <gtest/gtest.h>

#include "platform/Camera2D.h"
#include "platform/CameraRig.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

// Drives the camera rig in a bare world, without an engine, and reads where the camera stands
// after a set number of frames. The fixture builds one camera with a rig and one player object,
// and a test that needs following adds the player as target first. Time moves only through Frames,
// so durations in seconds are checked by counting steps of a sixtieth.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        GameObject& cam = world.CreateObject("Main Camera");
        cam.AddComponent<Camera2D>().orthographicSize = 5.0f;
        rig = &cam.AddComponent<CameraRig>();
        // No smoothing: the camera reaches its target without lag, so exact positions can be
        // expected after a frame or two.
        rig->smoothTime = 0.0f;
        player = &world.CreateObject("Player");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    Vec2 CameraPosition() const { return rig->transform().position(); }

    World world;
    CameraRig* rig = nullptr;
    GameObject* player = nullptr;
};

TEST_F(CameraRigTest, BoundariesKeepTheWholeViewInside) {
    rig->AddTarget(*player);
    rig->SetBoundaries(0.0f, 40.0f, -5.0f, 5.0f);
    Vec2 half = rig->HalfExtents();
    ASSERT_NEAR(half.x, 5.0f * 16.0f / 9.0f, 1e-4f);
    struct Case {
        Vec2 player;
        Vec2 expected;
    };
    // The view is 8.889 wide to each side, so the camera's x stays within 8.889 and 31.111. The
    // bounds are 10 high, just like the view, which pins y to 0 even when the player is at 3.
    const Case cases[] = {
        {{20.0f, 0.0f}, {20.0f, 0.0f}},
        {{-10.0f, 0.0f}, {half.x, 0.0f}},
        {{100.0f, 3.0f}, {40.0f - half.x, 0.0f}},
    };
    for (const Case& c : cases) {
        player->transform().SetPosition(c.player);
        Frames(2);
        EXPECT_NEAR(CameraPosition().x, c.expected.x, 1e-3f) << c.player.x;
        EXPECT_NEAR(CameraPosition().y, c.expected.y, 1e-3f) << c.player.x;
    }
}

TEST_F(CameraRigTest, CinematicVisitsItsStepsThenReturnsAndReportsOnce) {
    rig->AddTarget(*player);
    Frames(1);
    int finished = 0;
    CameraRig::CinematicStep boss;
    boss.position = {12.0f, 2.0f};
    boss.easeInDuration = 0.5f;
    boss.holdDuration = 0.5f;
    rig->PlayCinematic({boss}, [&finished] { ++finished; });
    // Easing and holding take 30 frames each, so frame 45 falls in the middle of the hold. By
    // frame 105 the camera has also had time to travel back to the player.
    Frames(45);
    EXPECT_NEAR(CameraPosition().x, 12.0f, 1e-3f);
    Frames(60);
    EXPECT_FALSE(rig->IsPlayingCinematic());
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(finished, 1);
}

// Every preset the game shakes by is defined with the rig's others: the shot's (0), the
// explosion's (1), a boss's landing or smash (2) and a boss's death (3).
TEST_F(CameraRigTest, EveryPresetTheGameUsesShakesAFreshRig) {
    rig->AddTarget(*player);
    Frames(1);
    for (int preset : {0, 1, 2, 3}) {
        rig->Shake(preset);
        Frames(1);
        EXPECT_TRUE(rig->IsShaking()) << preset;
        // A second and a half is longer than any of these four shakes, so each starts from rest.
        Frames(90);
        EXPECT_FALSE(rig->IsShaking()) << preset;
    }
}

TEST_F(CameraRigTest, ShakesEndWhereTheyStartedAndAMissingPresetOnlyLogs) {
    Log::SetStderrEnabled(false);
    rig->AddTarget(*player);
    Frames(1);
    // No preset has this number: the call logs and leaves the rig still, and the next shake works
    // as usual.
    rig->Shake(9);
    EXPECT_FALSE(rig->IsShaking());
    rig->Shake(1);
    Frames(3);
    EXPECT_TRUE(rig->IsShaking());
    Frames(60);
    EXPECT_FALSE(rig->IsShaking());
    // The tight tolerance shows that a shake leaves no offset behind that could add up over many
    // shakes.
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
    Log::SetStderrEnabled(true);
}

TEST_F(CameraRigTest, FadesRunOnRealTimeAndCallTheirEnd) {
    int ended = 0;
    // Scaled time stands still here, so a fade that counted it would never end. Forty frames are
    // 0.67 s of real time, past the 0.5 s asked for.
    world.SetTimeScale(0.0f);
    rig->PlayExit(0.5f, [&ended] { ++ended; });
    Frames(40);
    EXPECT_FLOAT_EQ(rig->fadeAlpha(), 1.0f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace sv
