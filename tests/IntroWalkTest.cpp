// A level's walk-in: the equipped character's figure walks in, stops past the camera and hands
// the camera its intro.
#include <gtest/gtest.h>

#include "core/PlayerPrefContext.h"
#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/PlayerMoveIntro.h"
#include "shell/SetPlayerIntro.h"

namespace sv {
namespace {

// Runs the level walk-in on a bare engine, one frame at a time. One test picks which figure is
// active from the equipped character's number; the other follows a walking figure until it passes
// the camera and switches on the named intro component. Both set up their objects and settings
// before the first frame, since the components act on them once the engine steps.
class IntroWalk : public ::testing::Test {
protected:
    IntroWalk() { Log::SetStderrEnabled(false); }
    ~IntroWalk() override { Log::SetStderrEnabled(true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    Engine engine{Engine::Options{}};
};

TEST_F(IntroWalk, TheEquippedCharactersFigureIsTheOneShown) {
    // Character 3 has no entry in the two-name list, so both figures must be hidden.
    for (auto [character, meii, gordon] : {std::tuple{1, true, false}, {2, false, true}, {3, false, false}}) {
        // Clearing the scene stops the name lookups below from finding the previous round's
        // figures.
        engine.ClearScene();
        engine.prefs().SetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP, character);
        engine.world().CreateObject("IntroMeii");
        engine.world().CreateObject("IntroGordon");
        engine.world().CreateObject("Intro").AddComponent<SetPlayerIntro>().playerIntro = {"IntroMeii", "IntroGordon"};
        Frames(1);
        EXPECT_EQ(engine.world().FindIncludingInactive("IntroMeii")->activeSelf(), meii) << character;
        EXPECT_EQ(engine.world().FindIncludingInactive("IntroGordon")->activeSelf(), gordon) << character;
    }
}

TEST_F(IntroWalk, TheFigureWalksUntilPastTheCameraThenStartsItsIntro) {
    GameObject& cam = engine.world().CreateObject("CameraRig");
    cam.transform().SetPosition({3.0f, 0.0f});
    auto& intro = cam.AddComponent<Camera2D>();
    // The intro starts switched off, so finding it enabled later shows that the walk did it.
    intro.SetEnabled(false);
    GameObject& figure = engine.world().CreateObject("Figure");
    auto& walk = figure.AddComponent<PlayerMoveIntro>();
    walk.introComponent = "Camera2D";
    // 4.5 units to go at 2 a second: 2.25 s.
    Frames(60 * 2);
    EXPECT_FALSE(walk.checkpos);
    EXPECT_FALSE(intro.enabled());
    EXPECT_NEAR(figure.transform().position().x, 4.0f, 0.05f);
    // This brings the total to 2.5 s, past the 2.25 s needed. The stop comes on a whole frame, so
    // x may end slightly over 4.5.
    Frames(30);
    EXPECT_TRUE(walk.checkpos);
    EXPECT_TRUE(intro.enabled());
    const float stopped = figure.transform().position().x;
    EXPECT_GE(stopped, 4.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(figure.transform().position().x, stopped);
}

}  // namespace
}  // namespace sv
