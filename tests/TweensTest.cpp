// Tweens: eases, time bases, kills and named groups.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace sv {
namespace {

// Drives Tweens by hand against a bare World: each scheduler test starts tweens, advances frames,
// then reads transforms or callback counters. Frames steps the world before it ticks the tweens,
// because Tick is fed the scaled and unscaled deltas of the step just made. The frame counts rest
// on a step of 1/60 s, which the pause test pins down. The ease test calls ApplyEase directly and
// needs no frames.
class TweensTest : public ::testing::Test {
protected:
    TweensTest() : tweens(world) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            tweens.Tick(world.time().deltaTime, world.time().unscaledDeltaTime);
        }
    }
    // Declared before tweens, which is built from it, so it also outlives tweens on destruction.
    World world;
    Tweens tweens;
};

TEST_F(TweensTest, RealTimeTweensRunWhileTheGameIsPaused) {
    GameObject& panel = world.CreateObject("Panel");
    GameObject& actor = world.CreateObject("Actor");
    TweenOptions real;
    real.realTime = true;
    real.ease = Ease::Linear;
    tweens.Move(panel, {10.0f, 0.0f}, 1.0f, real);
    TweenOptions game;
    game.ease = Ease::Linear;
    tweens.Move(actor, {10.0f, 0.0f}, 1.0f, game);
    world.SetTimeScale(0.0f);
    // 30 frames are half of the 1 s move: 10 * 0.5 = 5 in real time, nothing at a time scale of 0.
    Frames(30);
    EXPECT_NEAR(panel.transform().position().x, 5.0f, 0.01f);
    EXPECT_FLOAT_EQ(actor.transform().position().x, 0.0f);
}

TEST_F(TweensTest, CompletionRunsOnceAndAKilledTweenRunsNoCallback) {
    GameObject& a = world.CreateObject("A");
    int completed = 0, killedCompleted = 0;
    TweenOptions o;
    o.onComplete = [&completed] { ++completed; };
    tweens.Scale(a, {2.0f, 2.0f}, 0.5f, o);
    TweenOptions k;
    k.onComplete = [&killedCompleted] { ++killedCompleted; };
    auto id = tweens.Value(0.0f, 1.0f, 0.5f, [](float) {}, k);
    // About 0.17 s of 0.5 s, so the kill lands mid-tween.
    Frames(10);
    tweens.Kill(id);
    Frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killedCompleted, 0);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 2.0f);
}

TEST_F(TweensTest, AGroupPlayedBackwardsEndsWhereItBegan) {
    GameObject& hud = world.CreateObject("HUD");
    hud.transform().SetPosition({0.0f, -3.0f});
    TweenOptions o;
    o.group = "UI_GAME_CREEN";
    o.ease = Ease::OutBack;
    o.delay = 0.2f;
    tweens.Move(hud, {0.0f, 0.0f}, 0.5f, o);
    // Delay and move take 0.7 s, 42 frames of the 60.
    Frames(60);
    EXPECT_NEAR(hud.transform().position().y, 0.0f, 1e-5f);
    tweens.PlayBackwards("UI_GAME_CREEN");
    Frames(60);
    EXPECT_NEAR(hud.transform().position().y, -3.0f, 1e-5f);
    tweens.Restart("UI_GAME_CREEN");
    // Read before any frame runs: Restart itself must leave the object at its start.
    EXPECT_NEAR(hud.transform().position().y, -3.0f, 1e-5f);
    Frames(60);
    EXPECT_NEAR(hud.transform().position().y, 0.0f, 1e-5f);
}

TEST_F(TweensTest, EasesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutElastic}) {
        EXPECT_NEAR(ApplyEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-5f);
    }
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f) << "back eases overshoot";
}

TEST_F(TweensTest, ATweenOfADestroyedObjectEndsQuietly) {
    GameObject& a = world.CreateObject("A");
    int completed = 0;
    TweenOptions o;
    o.onComplete = [&completed] { ++completed; };
    tweens.Move(a, {5.0f, 5.0f}, 0.5f, o);
    // Destroyed before the tween has had a single tick.
    world.Destroy(a);
    Frames(60);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace sv
