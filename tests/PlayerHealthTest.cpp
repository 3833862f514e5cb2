// The player's health, death, immunity, knock-back and the level triggers it answers, in small
// scenes built in code: a floor whose top is y = 0 and Meii (100 health) standing on it at x = 0.
// Damage arrives as the message "TakeDamage" on her hit box, the way every enemy sends it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "ServiceProbes.h"
#include "platform/LineLaser.h"

namespace sv {
namespace {

using playertest::kFrame;
using playertest::kHitBoxLayer;
using playertest::kTriggerLayer;

// Checks the player's health, knock-back and level triggers by playing short scenes and reading
// the state left behind. The fixture registers probe objects as the game's services, so calls the
// player makes to the HUD, level, weapons and pit land in hooks that a test can replace with its
// own lambdas. A typical test spawns the player, sends a message or places a trigger box, steps
// whole frames, then compares health, GameContext flags, animation names and hook counts. Hooks
// are set after SetUp, which clears them. Table-driven tests call TearDown and SetUp themselves
// for a fresh scene per case.
class PlayerHealthTest : public playertest::PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        // Tests also call SetUp in the middle of a loop, on the same fixture object. Assigning
        // empty probes drops hooks from the previous case, some of which captured locals of that
        // loop pass by reference.
        hud = {};
        level = {};
        weapons = {};
        pit = {};
        hud.takeHealthBar = [this](float h) { healthBar.push_back(h); };
        level.activeEffectHurt = [this] { ++hurtEffects; };
        Services& services = world().services();
        // The HUD probe is registered under two interfaces, so both health bar calls and dialog or
        // death calls reach the same object. Tests go on changing its hooks after this point.
        services.Register<PlayerHud>(hud);
        services.Register<PlayerHealthBar>(hud);
        services.Register<LevelSession>(level);
        services.Register<PlayerWeapons>(weapons);
        services.Register<PitRespawn>(pit);
    }
    // Seconds of game time, as whole frames.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // Values sent to the health bar, oldest first. SetUp does not empty this list or reset
    // hurtEffects, so a test that rebuilds its scene would carry both over from one case to the
    // next.
    std::vector<float> healthBar;
    int hurtEffects = 0;
    probes::HudProbe hud;
    probes::LevelProbe level;
    probes::WeaponsProbe weapons;
    probes::PitProbe pit;
};

TEST_F(PlayerHealthTest, DamageLowersHealthAndTheHudAndRecordsTheShareLost) {
    SpawnStanding();
    Hit(30);
    EXPECT_EQ(health().healPlayer, 70.0f);
    // Despite its name, healthLost holds the health that remained at the lowest point: 70 here,
    // not the 30 taken. The share lost follows from it: (100 - 70) / 100 gives 30 percent.
    EXPECT_EQ(health().healthLost, 70.0f);
    EXPECT_EQ(HealPlayerManager::percentHealthLost, 30.0f);
    EXPECT_EQ(healthBar, std::vector<float>{70.0f});
    EXPECT_EQ(hurtEffects, 1);
    EXPECT_TRUE(animation().isHurt);
    // Standing still, the character flinches and then goes back to what it did.
    EXPECT_EQ(animation().PlayingOn(1), "hurt");
    Wait(1.0f);
    EXPECT_EQ(animation().PlayingOn(1), "idle");

    // Healing does not lower the share lost: it is the deepest point of the level.
    world().SendMessage(*player, "AddHealth", MessageArg::Int(20));
    EXPECT_EQ(health().healPlayer, 90.0f);
    EXPECT_EQ(HealPlayerManager::percentHealthLost, 30.0f);
}

// One pair of 10-point hits. An expected 90 means the second hit was swallowed by the blink, and
// 80 means it landed.
struct BlinkCase {
    float secondHitAfter;
    float healthAfter;
};

TEST_F(PlayerHealthTest, DamageDuringTheHalfSecondHurtBlinkIsIgnored) {
    for (const BlinkCase& c : {BlinkCase{0.0f, 90.0f}, BlinkCase{0.25f, 90.0f}, BlinkCase{0.45f, 90.0f},
                               BlinkCase{0.75f, 80.0f}}) {
        SCOPED_TRACE(c.secondHitAfter);
        // gtest runs SetUp once per test, not per loop pass, so the scene is rebuilt by hand.
        // Otherwise the health and blink of one case would leak into the next.
        TearDown();
        SetUp();
        SpawnStanding();
        Hit(10);
        Wait(c.secondHitAfter);
        Hit(10);
        EXPECT_EQ(health().healPlayer, c.healthAfter);
    }
    // The skeleton is fully opaque again once the blink is over.
    Wait(1.0f);
    // This looks at the scene of the last case, 0.75 s, where the second hit landed and started a
    // blink of its own.
    EXPECT_EQ(skeleton().opacity, 1.0f);
}

TEST_F(PlayerHealthTest, ImmunityIgnoresDamageAndShowsTheShieldForItsTime) {
    SpawnStanding();
    GameObject* shield = player->FindChild("Shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->activeSelf());
    controller().SetImmortal(3.0f);
    EXPECT_TRUE(shield->activeSelf());
    Wait(0.5f);
    // A shorter immunity granted meanwhile does not cut the first one short.
    controller().SetImmortal(1.0f);
    // Now 2.5 s have passed since the first grant. The second one, given at 0.5 s for 1 s, would
    // have run out at 1.5 s if it had replaced the first. The next wait reaches 3.1 s, just past
    // the original 3 s.
    Wait(2.0f);
    Hit(10);
    EXPECT_EQ(health().healPlayer, 100.0f);
    EXPECT_TRUE(shield->activeSelf());
    Wait(0.6f);
    EXPECT_FALSE(controller().isImmortal);
    EXPECT_FALSE(shield->activeSelf());
    Hit(10);
    EXPECT_EQ(health().healPlayer, 90.0f);
}

TEST_F(PlayerHealthTest, HealthReachingZeroKillsThePlayerOnce) {
    SpawnStanding();
    int deaths = 0;
    // Replaces the HUD's death hook to count calls, then hands on to the default handling so that
    // the death still takes its normal course.
    hud.playerDie = [&](GameObject& p) {
        ++deaths;
        PlayerHud::DefaultPlayerDie(p);
    };
    Hit(60);
    // Outlasts the half-second blink so the second hit can land. Health goes 100, 40, then 0
    // rather than -20.
    Wait(1.0f);
    Hit(60);
    EXPECT_EQ(health().healPlayer, 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(GameContext::playerDie);
    EXPECT_TRUE(GameContext::isPlayAnimDie);
    EXPECT_EQ(animation().PlayingOn(1), "die");
    EXPECT_EQ(HealPlayerManager::percentHealthLost, 100.0f);
    // Whatever else arrives, a dead player dies no more.
    Wait(1.0f);
    Hit(60);
    world().SendMessage(hitBox(), "TakeDamage", MessageArg::Int(5));
    EXPECT_EQ(deaths, 1);
    // One bar update for each of the two hits that landed; the hits after death send none.
    EXPECT_EQ(healthBar.size(), 2u);
}

TEST_F(PlayerHealthTest, TheEndOfTheDeathAnimationRaisesTheReviveOffer) {
    SpawnStanding();
    int offers = 0;
    hud.showDialogRevive = [&] { ++offers; };
    Hit(100);
    Wait(0.5f);
    EXPECT_EQ(offers, 0);
    // The offer hangs on an event in the death animation, so it must come between 0.5 s and 1.5 s
    // after the fatal hit, and only once.
    Wait(1.0f);
    EXPECT_EQ(offers, 1);
}

TEST_F(PlayerHealthTest, DamageIsIgnoredOnceTheMissionIsComplete) {
    SpawnStanding();
    GameContext::isMissionComplete = true;
    Hit(50);
    EXPECT_EQ(health().healPlayer, 100.0f);
    // The hurt effect is skipped as well, so a hit after the win leaves no visible trace.
    EXPECT_EQ(hurtEffects, 0);
}

TEST_F(PlayerHealthTest, InTheIntroStageHealthStopsFallingAtTwenty) {
    SpawnStanding();
    GameContext::isSceneIntro = true;
    for (int i = 0; i < 10; ++i) {
        Hit(30);
        // Longer than the blink, so each hit has its chance to land. Without the intro's limit the
        // fourth would kill: 100, 70, 40, 10, -20. The bounds below accept any remainder above 0
        // and up to 20.
        Wait(0.6f);
    }
    EXPECT_GT(health().healPlayer, 0.0f);
    EXPECT_LE(health().healPlayer, 20.0f);
    EXPECT_FALSE(GameContext::playerDie);
}

TEST_F(PlayerHealthTest, HealingNeverPassesTheMaximumAndDoesNothingAtFullHealth) {
    SpawnStanding();
    std::vector<float> heals;
    hud.healBar = [&](float h) { heals.push_back(h); };
    world().SendMessage(*player, "AddHealth", MessageArg::Int(10));
    EXPECT_EQ(health().healPlayer, 100.0f);
    EXPECT_TRUE(heals.empty());
    Hit(30);
    world().SendMessage(*player, "AddHealth", MessageArg::Int(50));
    EXPECT_EQ(health().healPlayer, 100.0f);
    // The hook receives the new total, not the amount healed: 70 + 50 is cut to 100. The single
    // entry also shows that the earlier heal at full health sent nothing.
    EXPECT_EQ(heals, std::vector<float>{100.0f});
}

TEST_F(PlayerHealthTest, TheShareOfHealthLostNeverDividesByZero) {
    // No character table anywhere: the character plays with no data at all.
    DataResources::Use(nullptr);
    // The table is taken away before the spawn, so the character starts with the name NoName and a
    // maximum of 0.
    SpawnStanding();
    EXPECT_EQ(player->name(), "NoName");
    EXPECT_EQ(health().totalHeal, 0.0f);
    Hit(10);
    EXPECT_EQ(HealPlayerManager::percentHealthLost, 0.0f);

    // Health left over with no maximum to measure it against, all of it lost: 0 / 0.
    health().healPlayer = 10.0f;
    health().healthLost = 10.0f;
    Hit(10);
    EXPECT_EQ(health().healPlayer, 0.0f);
    EXPECT_TRUE(std::isfinite(HealPlayerManager::percentHealthLost));
    EXPECT_EQ(HealPlayerManager::percentHealthLost, 0.0f);
}

// A trap's hold: the run covers less ground while slowed, none while held fast (no jump
// either), and the full stride comes back when the seconds run out.
TEST_F(PlayerHealthTest, SlowAndImmobileHoldTheRunBackForTheirSeconds) {
    struct HoldCase {
        const char* message;
        // Kept as a MessageArg because the same message may carry whole or fractional seconds, and
        // both forms must work.
        MessageArg seconds;
        float lowFactor, highFactor;  // of the free run's distance, while held
    };
    // Returns the distance covered along x while the stick is held right, resent before each
    // frame. Speed carries over between calls, which is why a first call can be spent on getting
    // up to speed.
    auto runFor = [this](float seconds) {
        const float from = player->transform().position().x;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            controller().OnJoystickMove({1.0f, 0.0f});
            Step();
        }
        return player->transform().position().x - from;
    };
    SpawnStanding();
    runFor(0.5f);  // up to full speed first
    const float free = runFor(0.5f);
    // The limits below are fractions of this distance, so they would mean nothing if the player
    // had barely moved. At speed 6 half a second covers about 3 units, so a slowed run must cover
    // 0.9 to 1.8.
    ASSERT_GT(free, 0.5f);
    for (const HoldCase& c : {HoldCase{"TakeSlow", MessageArg::Int(1), 0.3f, 0.6f},
                              HoldCase{"TakeSlow", MessageArg::Float(1.0f), 0.3f, 0.6f},
                              HoldCase{"TakeImmobile", MessageArg::Int(1), 0.0f, 0.1f}}) {
        SCOPED_TRACE(c.message);
        TearDown();
        SetUp();
        SpawnStanding();
        runFor(0.5f);
        world().SendMessage(hitBox(), c.message, c.seconds);
        // gtest evaluates the streamed text only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(errorLines.empty()) << errorLines.front();
        // Half a second lies wholly inside the one-second hold, so no free running gets into the
        // measurement.
        const float held = runFor(0.5f);
        EXPECT_GE(held, free * c.lowFactor);
        EXPECT_LE(held, free * c.highFactor);
        // Only the TakeImmobile case gets here. JumpNow is called on the movement directly, so it
        // is the hold itself that must refuse the jump, not the button's checks.
        if (movement().isImmobile()) {
            movement().JumpNow();
            Step();
            EXPECT_TRUE(movement().isGrounded());
        }
        // Brings the time since the message to about 1.3 s: the hold ends at 1 s, and the rest
        // lets the speed ease back up before the last measurement.
        runFor(0.8f);  // the hold is over, and the stride back
        EXPECT_FALSE(movement().isSlowed());
        EXPECT_FALSE(movement().isImmobile());
        EXPECT_NEAR(runFor(0.5f), free, free * 0.05f);
    }
}

TEST_F(PlayerHealthTest, ALaserOnTheHitBoxDealsTenDamage) {
    Floor();
    GameObject& kit = world().CreateObject("LaserKit");
    kit.transform().SetPosition({-5.0f, 1.0f});
    auto& laser = kit.AddComponent<LineLaser>();
    // Left off so that the check for isOn below can only pass if the spawned player switched the
    // laser on.
    laser.on = false;
    laser.layerMask = LayerBit(kHitBoxLayer);
    Spawn();
    Step(2);
    // Switched on by the player's health when the level starts.
    EXPECT_TRUE(laser.isOn());
    // Two frames of beam cost only one hit of 10, because the second frame falls within the blink
    // started by the first.
    EXPECT_EQ(health().healPlayer, 90.0f);
    // It keeps burning, at the pace of the hurt blink.
    Wait(0.55f);
    EXPECT_EQ(health().healPlayer, 80.0f);
}

// ---------------------------------------------------------------- knock-back

struct PushFrame {
    int frame;
    float x;
};

TEST_F(PlayerHealthTest, KnockBackPushesAtFourteenUnitsASecondAndStopsFiring) {
    SpawnStanding();
    int fireStops = 0;
    weapons.disableFire = [&](GameObject&) { ++fireStops; };
    // Firing must be under way first, or the push would have nothing to stop.
    controller().OnJoystickFireTouchStart();
    world().SendMessage(hitBox(), "TakeKnockBack", MessageArg::Float(2.8f));
    EXPECT_EQ(fireStops, 1);
    EXPECT_FALSE(GameContext::isShooting);
    EXPECT_TRUE(GameContext::playerKnockBack);
    EXPECT_EQ(animation().PlayingOn(1), "knockBack");
    // 14/60 a frame: 2.8 units in 12 frames.
    const std::vector<PushFrame> expected = {{1, 0.2333f}, {6, 1.4f}, {12, 2.8f}, {20, 2.8f}};
    std::size_t next = 0;
    for (int f = 1; f <= 20; ++f) {
        Step();
        // The table is walked by one index, so its rows must be in ascending frame order and
        // within the 20 frames stepped. A row out of order would keep this index waiting and leave
        // the later rows unchecked.
        if (next < expected.size() && expected[next].frame == f) {
            EXPECT_NEAR(Position().x, expected[next].x, 1e-3f) << "frame " << f;
            EXPECT_NEAR(Position().y, 0.0f, 1e-3f) << "frame " << f;
            ++next;
        }
    }
    EXPECT_FALSE(GameContext::playerKnockBack);
}

TEST_F(PlayerHealthTest, KnockBackMovesThePlayerOnlyUntilTheMissionIsComplete) {
    struct Case {
        const char* name;
        bool wonBefore;
        bool wonHalfWay;  // after 6 of the 12 frames a 2.8-unit push takes
        float endX;
    };
    const Case cases[] = {
        {"still playing", false, false, 2.8f},
        {"won before the push", true, false, 0.0f},
        {"won half-way", false, true, 1.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SpawnStanding();
        if (c.wonBefore) controller().MissionComplete();
        world().SendMessage(hitBox(), "TakeKnockBack", MessageArg::Float(2.8f));
        EXPECT_EQ(GameContext::playerKnockBack, !c.wonBefore);
        Step(6);
        if (c.wonHalfWay) controller().MissionComplete();
        // With the first 6 this makes 26 frames, well past the 12 a full push needs, so any
        // movement left after the win would show in the final position.
        Step(20);
        EXPECT_NEAR(Position().x, c.endX, 1e-3f);
        EXPECT_FALSE(GameContext::playerKnockBack);
        EXPECT_FALSE(movement().knockBackRunning());
    }
}

TEST_F(PlayerHealthTest, DeathDuringAKnockBackEndsItAndClearsTheFlag) {
    SpawnStanding();
    world().SendMessage(hitBox(), "TakeKnockBack", MessageArg::Float(-5.0f));
    // A push of 5 units at 14 a second lasts about 21 frames. After 5 of them some 16 remain, and
    // the 30 frames stepped after the death would reveal them.
    Step(5);
    Hit(100);
    ASSERT_TRUE(GameContext::playerDie);
    EXPECT_FALSE(GameContext::playerKnockBack);
    const float x = Position().x;
    Step(30);
    EXPECT_NEAR(Position().x, x, 1e-3f);
    EXPECT_FALSE(movement().knockBackRunning());
}

TEST_F(PlayerHealthTest, AKnockBackOnADeadPlayerOnlyPlaysTheFall) {
    SpawnStanding();
    Hit(100);
    world().SendMessage(hitBox(), "TakeKnockBack", MessageArg::Float(4.0f));
    EXPECT_FALSE(GameContext::playerKnockBack);
    // The death clip gives way to a second fall, while the push itself is dropped: x stays at 0
    // although 4 units were asked for.
    EXPECT_EQ(animation().PlayingOn(1), "die2");
    Step(30);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
}

// ---------------------------------------------------------------- level triggers

TEST_F(PlayerHealthTest, APitCostsTwentyHealthAndLeavingItAliveRespawns) {
    SpawnStanding();
    // Starts away from the expected x of 0, so the check below cannot pass unless the hook was
    // called.
    Vec2 recorded{-1.0f, -1.0f};
    int reborn = 0;
    pit.setPositionPlayerTriggerBoxAbyss = [&](Vec2 p) { recorded = p; };
    pit.rebornPlayer = [&] { ++reborn; };
    // From here on the name pit means this box and hides the fixture's probe, so the probe's hooks
    // have to be set above this line.
    GameObject& pit = Box("Pit", "Abyss", kTriggerLayer, {0.0f, 0.8f}, {2.0f, 2.0f}, true);
    Step(2);
    EXPECT_EQ(health().healPlayer, 80.0f);
    EXPECT_TRUE(GameContext::isTriggerAbyss);
    EXPECT_NEAR(recorded.x, 0.0f, 1e-3f);
    EXPECT_EQ(reborn, 0);
    // The player stands still and the pit is moved off instead, which counts as leaving it.
    // Respawning waits for this moment; touching the pit only takes health and records the
    // position.
    pit.transform().SetPosition({30.0f, 0.8f});
    Step(2);
    EXPECT_EQ(reborn, 1);
    EXPECT_FALSE(GameContext::isTriggerAbyss);
}

// One attempt at the exit. Being dead and playing the death animation are separate flags, and
// either alone must keep the exit shut.
struct ExitCase {
    const char* name;
    bool dead;
    bool dying;
    bool inTheAir;
    bool wins;
};

TEST_F(PlayerHealthTest, TheExitIsTakenOnlyByALivingPlayerOnTheGround) {
    const std::vector<ExitCase> cases = {
        {"alive on the ground", false, false, false, true},
        {"dead", true, false, false, false},
        {"death animation playing", false, true, false, false},
        {"passing through in the air", false, false, true, false},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<std::string> music;
        hud.playMusic = [&](GameObject&, std::string_view clip) { music.emplace_back(clip); };
        Floor();
        Spawn("Player Meii", {0.0f, c.inTheAir ? 6.0f : 0.0f});
        Step(c.inTheAir ? 1 : 5);
        // Both flags are set before the door exists, so the very first contact already sees them.
        GameContext::playerDie = c.dead;
        GameContext::isPlayAnimDie = c.dying;
        // In the air the door is only where the player falls through, high above the floor.
        Box("Door", "MissionComplete", kTriggerLayer, {0.0f, c.inTheAir ? 4.0f : 1.0f}, {2.0f, 2.0f}, true);
        Step(c.inTheAir ? 12 : 3);
        EXPECT_EQ(GameContext::isMissionComplete, c.wins);
        // Compares the whole list, so a win must play the clip exactly once and the other cases
        // must play no music.
        EXPECT_EQ(music, c.wins ? std::vector<std::string>{"victory"} : std::vector<std::string>{});
        if (c.wins) {
            EXPECT_EQ(animation().PlayingOn(1), "win");
            // After the exit no damage lands.
            Hit(20);
            EXPECT_EQ(health().healPlayer, 100.0f);
        }
    }
}

TEST_F(PlayerHealthTest, TheWinAnimationsEndOpensTheVictoryDialog) {
    SpawnStanding();
    int dialogs = 0;
    hud.showDialogWin = [&] { ++dialogs; };
    controller().MissionComplete();
    EXPECT_TRUE(GameContext::isMissionComplete);
    // Long enough for the win animation to reach its end event, which opens the dialog once, and
    // for the idle that follows it to take over.
    Wait(1.5f);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(animation().PlayingOn(1), "winIdle");
}

TEST_F(PlayerHealthTest, InTheTryRoomTheExitGoesHomeOnce) {
    GameContext::isTryRoom = true;
    int home = 0;
    level.loadSceneHome = [&] { ++home; };
    SpawnStanding();
    Box("Door", "MissionComplete", kTriggerLayer, {0.0f, 1.0f}, {2.0f, 2.0f}, true);
    // The player stays in the doorway for all ten frames. The try-room flag is cleared on the way
    // home, yet the remaining contact must neither load home again nor count as a normal win.
    Step(10);
    EXPECT_EQ(home, 1);
    EXPECT_FALSE(GameContext::isTryRoom);
    EXPECT_FALSE(GameContext::isMissionComplete);
}

}  // namespace
}  // namespace sv
