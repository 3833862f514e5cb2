// The player's movement in small scenes built in code, checked frame by frame: running,
// jumping and the double jump, crouching, the level boundaries, the movement stick's sectors
// and the fire stick's aim modes. Every scene is a floor whose top is y = 0 with the character
// (Meii unless said otherwise: run speed 6 from her record) standing on it at x = 0.
//
//     |BoundaryLeft|            P                  |BoundaryRight|
//   =================================================================  y = 0
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "ServiceProbes.h"
#include "platform/PuppetRig.h"
#include "player/PlayerComponents.h"

namespace sv {
namespace {

using playertest::kBoundaryLayer;
using playertest::kFrame;

class PlayerMovementTest : public playertest::PlayerScene {
protected:
    void HoldStick(Vec2 v, int frames) {
        for (int i = 0; i < frames; ++i) {
            controller().OnJoystickMove(v);
            Step();
        }
    }
};

struct RunFrame {
    int frame;  // frames of holding right
    float x;
};

TEST_F(PlayerMovementTest, RunningEasesUpToTheCharactersSpeedAndCoversSpeedTimesTime) {
    SpawnStanding();
    ASSERT_FLOAT_EQ(movement().runSpeed, 6.0f);
    const float x0 = Position().x;
    // On the ground the speed closes a third of the gap to 6 each frame: 2, 3.33, 4.22, ...
    // x(n) = 0.1 × (n − 2 × (1 − (2/3)^n)), so two seconds cover 11.8 units.
    const std::vector<RunFrame> expected = {{1, 0.0333f}, {2, 0.0889f}, {3, 0.1593f}, {60, 5.8f}, {120, 11.8f}};
    std::size_t next = 0;
    for (int f = 1; f <= 120; ++f) {
        controller().OnJoystickMove({1.0f, 0.0f});
        Step();
        EXPECT_TRUE(movement().isGrounded()) << "frame " << f;
        if (next < expected.size() && expected[next].frame == f) {
            EXPECT_NEAR(Position().x - x0, expected[next].x, 2e-3f) << "frame " << f;
            ++next;
        }
    }
    EXPECT_NEAR(Position().x - x0, 6.0f * 2.0f, 0.25f);
    EXPECT_TRUE(movement().isMoving);
    EXPECT_EQ(animation().PlayingOn(0), "run");
    EXPECT_FALSE(movement().faceIsLeft);
}

TEST_F(PlayerMovementTest, RunningLeftTurnsTheCharacterAround) {
    SpawnStanding();
    HoldStick({-1.0f, 0.0f}, 30);
    EXPECT_LT(Position().x, -2.0f);
    EXPECT_TRUE(movement().faceIsLeft);
    EXPECT_TRUE(skeleton().flipX);
    EXPECT_TRUE(movement().isMoveLeft);
}

struct JumpFrame {
    int frame;  // frames after the take-off
    float y;
    bool grounded;
};

TEST_F(PlayerMovementTest, JumpTakesOffAtTwelvePointTwoFiveAndPeaksNearThreeUnits) {
    SpawnStanding();
    controller().OnDownButtonJump();
    // √(2 × 3 × 25)
    EXPECT_NEAR(movement()._velocity.y, 12.247f, 1e-3f);
    EXPECT_TRUE(movement().isJumping);
    // y(n) = (n × 12.247 − 25/60 × n(n+1)/2) / 60: the peak comes at frame 29.
    const std::vector<JumpFrame> expected = {
        {1, 0.1972f, false}, {10, 1.6593f, false}, {29, 2.8988f, false}, {40, 2.4705f, false}, {60, 0.0f, true}};
    std::size_t next = 0;
    float apex = 0.0f;
    for (int f = 1; f <= 60; ++f) {
        Step();
        apex = std::max(apex, Position().y);
        if (next < expected.size() && expected[next].frame == f) {
            EXPECT_NEAR(Position().y, expected[next].y, 2e-3f) << "frame " << f;
            EXPECT_EQ(movement().isGrounded(), expected[next].grounded) << "frame " << f;
            ++next;
        }
    }
    EXPECT_NEAR(apex, 3.0f, 0.11f);
    EXPECT_FALSE(movement().isJumping);
    EXPECT_EQ(animation().PlayingOn(1), "idle");
}

struct DoubleJumpCase {
    const char* name;
    std::vector<int> presses;  // frames after the take-off when jump is pressed again
    int extraJumps;
};

TEST_F(PlayerMovementTest, TheSecondJumpComesOnceAndOnlyAfterAFifthOfASecond) {
    const std::vector<DoubleJumpCase> cases = {
        {"within the first 0.2 s", {6}, 0},
        {"after 0.2 s", {20}, 1},
        {"early, then late", {6, 20}, 1},
        {"twice late", {20, 26}, 1},
    };
    for (const DoubleJumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SpawnStanding();
        controller().OnDownButtonJump();
        int extra = 0;
        for (int f = 1; f <= 40; ++f) {
            Step();
            if (std::find(c.presses.begin(), c.presses.end(), f) == c.presses.end()) continue;
            const float before = movement()._velocity.y;
            controller().OnDownButtonJump();
            if (movement()._velocity.y != before) {
                // √(1.2 × 3 × 25)
                EXPECT_NEAR(movement()._velocity.y, 9.487f, 1e-3f);
                ++extra;
            }
        }
        EXPECT_EQ(extra, c.extraJumps);
    }
}

TEST_F(PlayerMovementTest, JumpButtonIsIgnoredWhenDeadWinningPausedOrKnockedBack) {
    SpawnStanding();
    for (bool* flag : {&GameContext::playerDie, &GameContext::isMissionComplete, &GameContext::isPause,
                       &GameContext::playerKnockBack}) {
        *flag = true;
        controller().OnDownButtonJump();
        EXPECT_EQ(movement()._velocity.y, 0.0f);
        *flag = false;
    }
}

TEST_F(PlayerMovementTest, CrouchingStopsTheRunAndLowersTheHitBox) {
    SpawnStanding();
    HoldStick({1.0f, 0.0f}, 30);
    ASSERT_GT(movement()._velocity.x, 5.5f);
    // Straight down on the stick.
    HoldStick({0.0f, -1.0f}, 12);
    const float x = Position().x;
    HoldStick({0.0f, -1.0f}, 10);
    EXPECT_NEAR(Position().x, x, 2e-3f);
    EXPECT_TRUE(movement().isLay);
    EXPECT_FALSE(movement().isMoving);
    auto* box = hitBox().GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), (Vec2{1.0f, 0.7f}));
    EXPECT_EQ(box->offset(), (Vec2{0.0f, 0.3f}));
    EXPECT_EQ(animation().PlayingOn(0), "lieIdle");
    EXPECT_EQ(animation().PlayingOn(1), "lieIdle");

    // Moving again stands up with the standing box.
    HoldStick({1.0f, 0.0f}, 1);
    EXPECT_FALSE(movement().isLay);
    EXPECT_EQ(box->size(), (Vec2{0.6f, 1.5f}));
    EXPECT_EQ(box->offset(), (Vec2{0.0f, 0.78f}));
}

TEST_F(PlayerMovementTest, CrouchingIsOnlyPossibleOnTheGround) {
    SpawnStanding();
    controller().OnDownButtonJump();
    Step(3);
    HoldStick({0.0f, -1.0f}, 3);
    EXPECT_FALSE(movement().isLay);
}

struct BoundaryCase {
    const char* name;
    bool left;
};

TEST_F(PlayerMovementTest, ABoundaryStopsThePlayerAndMovingAwayFreesItOnTheNextFrame) {
    // The probe reaches 0.6 ahead of the player, so it stops 0.6 short of the boundary's face
    // (at most one frame's run further).
    for (const BoundaryCase& c : {BoundaryCase{"BoundaryLeft", true}, BoundaryCase{"Boundary Left", true},
                                  BoundaryCase{"BoundaryRight", false}, BoundaryCase{"Boundary Right", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const float side = c.left ? -1.0f : 1.0f;
        Box(c.name, "Untagged", kBoundaryLayer, {side * 3.5f, 2.0f}, {1.0f, 6.0f}, true);
        SpawnStanding();
        const Vec2 toward{side, 0.0f};
        HoldStick(toward, 90);
        const float stop = side * (3.0f - 0.6f);
        EXPECT_LE(std::abs(Position().x), std::abs(stop) + 0.1f);
        EXPECT_GE(std::abs(Position().x), std::abs(stop) - 1e-3f);
        EXPECT_FALSE(movement().canMove);
        const float held = Position().x;
        HoldStick(toward, 10);
        EXPECT_EQ(Position().x, held);

        // Moving away: the probe turns round this frame and frees the player for the next one.
        HoldStick({-side, 0.0f}, 1);
        EXPECT_NEAR(Position().x, held, 1e-6f);
        EXPECT_TRUE(movement().canMove);
        HoldStick({-side, 0.0f}, 1);
        EXPECT_GT((Position().x - held) * -side, 0.01f);
    }
}

TEST_F(PlayerMovementTest, OtherObjectsOnTheBoundaryLayerDoNotStopThePlayer) {
    Box("Signpost", "Untagged", kBoundaryLayer, {-3.5f, 2.0f}, {1.0f, 6.0f}, true);
    SpawnStanding();
    HoldStick({-1.0f, 0.0f}, 90);
    EXPECT_LT(Position().x, -5.0f);
}

struct SectorCase {
    float angle;
    PlayerController::MoveSector sector;
};

TEST_F(PlayerMovementTest, MovementStickSectors) {
    using S = PlayerController::MoveSector;
    const std::vector<SectorCase> cases = {
        {0.0f, S::Right},    {45.0f, S::Right},  {89.9f, S::Right}, {90.0f, S::None},   {90.1f, S::Left},
        {180.0f, S::Left},   {219.9f, S::Left},  {220.0f, S::Down}, {270.0f, S::Down},  {300.0f, S::Down},
        {300.1f, S::Right},  {359.9f, S::Right}, {-45.0f, S::Right}, {-90.0f, S::Down}, {450.0f, S::None},
    };
    for (const SectorCase& c : cases) {
        EXPECT_EQ(PlayerController::SectorForAngle(c.angle), c.sector) << c.angle << " degrees";
    }
}

TEST_F(PlayerMovementTest, StraightUpOnTheStickNeitherMovesNorCrouches) {
    SpawnStanding();
    const Vec2 start = Position();
    float angle = -1.0f;
    EXPECT_EQ(controller().OnJoystickMove({0.0f, 1.0f}, &angle), PlayerController::MoveSector::None);
    EXPECT_EQ(angle, 90.0f);
    HoldStick({0.0f, 1.0f}, 30);
    EXPECT_EQ(Position().x, start.x);
    EXPECT_FALSE(movement().isMoving);
    EXPECT_FALSE(movement().isLay);
}

TEST_F(PlayerMovementTest, MovementStickIsIgnoredDuringKnockBackAfterTheExitAndWhilePaused) {
    SpawnStanding();
    for (bool* flag : {&GameContext::playerKnockBack, &GameContext::isMissionComplete, &GameContext::isPause}) {
        *flag = true;
        EXPECT_EQ(controller().OnJoystickMove({1.0f, 0.0f}), PlayerController::MoveSector::None);
        EXPECT_EQ(movement().normalizedHorizontalSpeed, 0.0f);
        *flag = false;
    }
}

TEST_F(PlayerMovementTest, DownAndJumpOnAOneWayPlatformDropsThroughIt) {
    // A ledge 2 units up whose top is y = 2.
    Floor();
    Box("Ledge", "Ground", 9, {0.0f, 1.85f}, {4.0f, 0.3f});
    Spawn("Player Meii", {0.0f, 2.0f});
    Step(5);
    ASSERT_NEAR(Position().y, 2.0f, 1e-3f);
    HoldStick({0.0f, -1.0f}, 2);
    ASSERT_TRUE(movement().isLay);
    controller().OnDownButtonJump();
    Step(60);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(movement().isLay);
}

// ---------------------------------------------------------------- the fire stick

class PlayerControlTest : public playertest::PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        weapons = {};
        level = {};
        weapons.fire = [this](GameObject&, float angle) { shots.push_back(angle); };
        world().services().Register<PlayerWeapons>(weapons);
    }
    // The level's side of a grenade, registered by the tests that count them.
    void CountGrenades(int& spent) {
        level.minusBomb = [&spent] { ++spent; };
        world().services().Register<LevelSession>(level);
    }
    std::vector<float> shots;
    probes::WeaponsProbe weapons;
    probes::LevelProbe level;
};

TEST_F(PlayerControlTest, AHeldTouchAimsAutomaticallyAndAQuickTapNever) {
    SpawnStanding();
    // A tap that ends before the game sees a frame pass.
    controller().OnJoystickFireTouchStart();
    controller().OnJoystickFireTouchUp();
    Step(3);
    EXPECT_FALSE(controller().isAutoFire);
    EXPECT_TRUE(shots.empty());

    // Held without dragging: automatic aim straight ahead from the next frame on.
    controller().OnJoystickFireTouchStart();
    EXPECT_TRUE(GameContext::isShooting);
    EXPECT_FALSE(GameContext::isDisableShooting);
    Step(2);
    EXPECT_TRUE(controller().isAutoFire);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back(), 0.0f);
}

TEST_F(PlayerControlTest, DraggingPastTheThresholdSwitchesToManualAim) {
    SpawnStanding();
    bool searching = true;
    probes::AutoAimProbe aim;
    aim.setNeedSetNextTargetAttack = [&](GameObject&, bool on) { searching = on; };
    world().services().Register<AutoAim>(aim);
    // The drag's length decides, whichever way it points.
    const struct {
        Vec2 drag;
        bool manual;
    } drags[] = {
        {{0.5f, 0.5f}, false},   {{0.63f, 0.63f}, false}, {{0.65f, 0.65f}, true},  // 0.89 / 0.92 at 45 degrees
        {{0.89f, 0.0f}, false},  {{0.91f, 0.0f}, true},   {{-0.66f, -0.66f}, true},
    };
    for (const auto& d : drags) {
        controller().OnJoystickFireTouchStart();
        controller().OnJoystickFire(d.drag);
        EXPECT_EQ(controller().isManualFire, d.manual) << d.drag.x << "," << d.drag.y;
        controller().OnJoystickFireTouchUp();
    }
    Step(40);
    searching = true;
    controller().OnJoystickFireTouchStart();
    controller().OnJoystickFire({0.5f, 0.5f});
    EXPECT_FALSE(controller().isManualFire);
    controller().OnJoystickFire({0.0f, 0.95f});
    EXPECT_TRUE(controller().isManualFire);
    EXPECT_FALSE(controller().isAutoFire);
    EXPECT_FALSE(searching);
    Step(2);
    // The delayed switch to automatic aim sees the drag and stays out.
    EXPECT_FALSE(controller().isAutoFire);
    ASSERT_FALSE(shots.empty());
    EXPECT_NEAR(shots.back(), 90.0f, 1e-4f);

    // Releasing clears the aim; the auto-aim searches again a quarter second later.
    controller().OnJoystickFireTouchUp();
    EXPECT_FALSE(controller().isManualFire);
    EXPECT_FALSE(GameContext::isShooting);
    Step(10);
    EXPECT_FALSE(searching);
    Step(10);
    EXPECT_TRUE(searching);
    // Half a second after the release the character may turn again.
    Step(15);
    EXPECT_TRUE(GameContext::isDisableShooting);
}

TEST_F(PlayerControlTest, AutomaticAimFollowsALiveTarget) {
    SpawnStanding();
    GameObject& target = world().CreateObject("Target");
    // Up and to the right of the aim origin (0, 1.05), at 45 degrees.
    target.transform().SetPosition({3.0f, 4.05f});
    controller().currentTarget = target.handle();
    controller().OnJoystickFireTouchStart();
    Step(2);
    ASSERT_FALSE(shots.empty());
    EXPECT_NEAR(shots.back(), 45.0f, 1e-3f);
    target.SetActive(false);
    Step();
    EXPECT_EQ(shots.back(), 0.0f);
}

// Held by a key, the fire control shoots at the target only on the side the player faces: one
// behind is left for when the player turns round, instead of the hero walking backwards at it.
TEST_F(PlayerControlTest, FireByKeysAimsOnlyAtTargetsAhead) {
    SpawnStanding();
    GameObject& target = world().CreateObject("Target");
    controller().currentTarget = target.handle();
    const struct {
        Vec2 at;
        bool byKeys;
        float angle;
    } cases[] = {
        {{3.0f, 4.05f}, true, 45.0f},     // ahead: aimed at
        {{-3.0f, 4.05f}, true, 0.0f},     // behind: straight ahead
        {{-3.0f, 4.05f}, false, 135.0f},  // a thumb on the stick: aimed at wherever it is
    };
    for (const auto& c : cases) {
        target.transform().SetPosition(c.at);
        controller().aimAhead = c.byKeys;
        controller().OnJoystickFireTouchStart();
        Step(2);
        ASSERT_FALSE(shots.empty());
        EXPECT_NEAR(shots.back(), c.angle, 1e-3f) << c.at.x << (c.byKeys ? " by keys" : " by touch");
        controller().OnJoystickFireTouchUp();
        Step(40);
        movement().faceIsLeft = false;
    }
}

struct ThrowCase {
    const char* name;
    bool moving;  // running right during the throw, just after firing stopped
};

TEST_F(PlayerControlTest, AGroundThrowLeavesOnTheBombEventAndSpendsOneGrenade) {
    for (const ThrowCase& c : {ThrowCase{"standing", false}, ThrowCase{"running just after firing", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RegisterPlayerProjectileComponents(ComponentTypes::Global());
        int spent = 0;
        CountGrenades(spent);
        SpawnStanding();
        // The half second after the fire control is released, when the character keeps its facing.
        GameContext::isDisableShooting = !c.moving;
        controller().OnDownButtonBomb();
        EXPECT_EQ(animation().PlayingOn(1), "throwBomb");
        EXPECT_TRUE(GameContext::isBomb);
        auto thrown = [&] { return engine->pools().CountSpawned("ObjectPool", "Grenade"); };
        for (int f = 0; f < 120; ++f) {
            if (c.moving) controller().OnJoystickMove({1.0f, 0.0f});
            Step();
            // The event sits 0.35 s into the throw.
            if (f == 15) {
                EXPECT_EQ(thrown(), 0);
            }
            if (f == 30) {
                EXPECT_EQ(thrown(), 1);
                EXPECT_FALSE(GameContext::isBomb);
            }
        }
        // However long the throw animation could have looped, one grenade left.
        EXPECT_EQ(spent, 1);
        EXPECT_EQ(DailyMissionContext::numberGrenade, 1);
        EXPECT_NE(animation().PlayingOn(1), "throwBomb");
    }
}

TEST_F(PlayerControlTest, InTheAirTheGrenadeLeavesAtOnceAndNotWhileFiring) {
    RegisterPlayerProjectileComponents(ComponentTypes::Global());
    int spent = 0;
    CountGrenades(spent);
    SpawnStanding();
    controller().OnDownButtonJump();
    Step(5);
    controller().OnJoystickFireTouchStart();
    controller().OnDownButtonBomb();
    EXPECT_EQ(spent, 0);
    controller().OnJoystickFireTouchUp();
    controller().OnDownButtonBomb();
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(engine->pools().CountSpawned("ObjectPool", "Grenade"), 1);
}

// ---------------------------------------------------------------- content

TEST(PlayerRigs, EveryCharacterRigHasEveryAnimationAndEventThePlayerUses) {
    Resources resources(STORMVALE_RESOURCES);
    PuppetAnimationPlayer names;
    std::vector<const std::string*> animations = {
        &names.idleAnimation,     &names.idleAnimation2,    &names.runAnimation,        &names.runAnimation2,
        &names.walkBackAnimation, &names.jumpAnimation,     &names.jumpAnimation2,      &names.lieIdleAnimation,
        &names.lieDieAnimation,   &names.lieFireAnimation,  &names.lieFireFlameAnimation, &names.dieAnimation,
        &names.die2Animation,     &names.throwBombAnimation, &names.hurtAnimation,      &names.hurt2Animation,
        &names.knockBackAnimation, &names.skill1Animation,  &names.skill2Animation,     &names.winAnimation,
        &names.winIdleAnimation};
    for (int sector : {0, 15, 30, 45, 60, 75, 90, 270, 285, 300, 315, 330, 345}) {
        animations.push_back(&names.FireAnimation(sector, false));
        animations.push_back(&names.FireAnimation(sector, true));
    }
    auto hasEvent = [](const PuppetClip* clip, const std::string& event) {
        for (const PuppetEventKey& key : clip->events) {
            if (key.name == event) return true;
        }
        return false;
    };
    for (const char* character : {"Characters/Meii", "Characters/Gordon", "Characters/Sia"}) {
        SCOPED_TRACE(character);
        std::string error;
        auto rig = PuppetRig::Load(resources, character, error);
        ASSERT_TRUE(rig) << error;
        for (const std::string* name : animations) EXPECT_TRUE(rig->FindAnimation(*name)) << *name;
        for (int sector : {0, 45, 90, 270}) {
            EXPECT_TRUE(hasEvent(rig->FindAnimation(names.FireAnimation(sector, false)), "shoot"));
        }
        const PuppetClip* throwBomb = rig->FindAnimation(names.throwBombAnimation);
        ASSERT_TRUE(throwBomb);
        EXPECT_TRUE(hasEvent(throwBomb, "bomb"));
        EXPECT_TRUE(hasEvent(throwBomb, "endbomb"));
        EXPECT_TRUE(hasEvent(rig->FindAnimation(names.winAnimation), names.eventEndAnimWin));
        for (const std::string* death : {&names.dieAnimation, &names.die2Animation, &names.lieDieAnimation}) {
            EXPECT_TRUE(hasEvent(rig->FindAnimation(*death), names.eventEndDie)) << *death;
        }
        EXPECT_TRUE(hasEvent(rig->FindAnimation(names.skill1Animation), names.eventEndSkill));
        EXPECT_TRUE(hasEvent(rig->FindAnimation(names.skill2Animation), names.eventEndSkill));
        EXPECT_TRUE(hasEvent(rig->FindAnimation(names.skill2Animation), names.eventChangeGun2));
        EXPECT_GE(rig->FindBone("muzzle"), 0);
    }
}

TEST_F(PlayerMovementTest, EachCharacterTemplateTakesItsOwnRecord) {
    struct Expect {
        const char* templateName;
        const char* name;
        float health;
        float speed;
    };
    probes::LevelProbe level;  // outlives every scene below
    // Gordon: 130 in his record, plus the 20 he adds when he starts.
    for (const Expect& e : {Expect{"Player Meii", "Meii", 100.0f, 6.0f}, Expect{"Player Gordon", "Gordon", 150.0f, 5.0f},
                            Expect{"Player Sia", "Sia", 110.0f, 6.0f}}) {
        SCOPED_TRACE(e.templateName);
        TearDown();
        SetUp();
        float totalHP = 0.0f;
        level.setTotalHPPlayer = [&](float h) { totalHP = h; };
        world().services().Register<LevelSession>(level);
        SpawnStanding(e.templateName);
        EXPECT_EQ(player->name(), e.name);
        EXPECT_EQ(health().totalHeal, e.health);
        EXPECT_EQ(health().healPlayer, e.health);
        EXPECT_EQ(totalHP, e.health);
        EXPECT_EQ(movement().runSpeed, e.speed);
        EXPECT_EQ(movement().saveRunSpeed, e.speed);
    }
    EXPECT_EQ(GameContext::Cooldown_Skill_Player, 12.0f);
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

}  // namespace
}  // namespace sv
