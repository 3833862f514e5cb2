// The player's weapons in small scenes built in code: aim sectors and mirroring, the gun's
// cadence, the rounds each limited gun spends per shot, the flame's open and close, the nearest
// target of the auto-aim, and gun changes that stop the old gun first. The character (Meii)
// stands on a floor whose top is y = 0; rounds spent are counted at the level's hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "core/GunConfig.h"
#include "platform/Camera2D.h"
#include "platform/Pools.h"
#include "player/AutoFire.h"
#include "player/BoxBulletF.h"
#include "player/ChangeWeapons.h"
#include "player/DrawLine.h"
#include "player/HomingMissile.h"
#include "player/LookGun.h"
#include "player/PlayerShooting.h"
#include "ServiceProbes.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

using playertest::kFrame;

class PlayerWeaponsTest : public playertest::PlayerScene {
protected:
    void SetUp() override {
        StormvaleGame();
        PlayerScene::SetUp();
        // The base set-up does not reset the gun tables, so they are put back here, before
        // anything is equipped.
        GunConfig::RestoreStartValues();
        auto text = engine->resources().ReadText("Pools/level");
        ASSERT_TRUE(text.has_value());
        std::string error;
        ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
        // A fresh probe replaces any earlier hook, so the hook has to be installed after this
        // line.
        level = {};
        level.minusBullet = [this](int rounds) { spent.push_back(rounds); };
        // Registered under the LevelSession interface, which is how the weapons reach the hook.
        // The base TearDown clears the services while this member is still alive.
        world().services().Register<LevelSession>(level);
    }
    void TearDown() override {
        // The gun tables are static and outlive the engine, so a rate changed by one test would
        // otherwise carry into the next.
        GunConfig::RestoreStartValues();
        PlayerScene::TearDown();
    }

    PlayerShooting& shooting() const { return *player->GetComponent<PlayerShooting>(); }
    ChangeWeapons& weapons() const { return *player->GetComponent<ChangeWeapons>(); }
    AutoFire& autoFire() const { return *player->GetComponent<AutoFire>(); }
    // Counts only what is out of the pool at this moment, so a test has to read it before its
    // bullets have gone back.
    int Spawned(std::string_view templateName) const {
        return engine->pools().CountSpawned("ObjectPool", templateName);
    }
    // The rounds are summed rather than the calls counted, so a shot of 3 passes whether it is
    // reported once as 3 or three times as 1.
    int TotalSpent() const {
        int n = 0;
        for (int r : spent) n += r;
        return n;
    }
    // Fires at an angle every frame for that many frames.
    void Hold(float angle, int frames) {
        // Firing comes before the step, so the first shot falls at time 0 and the last attempt one
        // frame before the end of the period.
        for (int i = 0; i < frames; ++i) {
            shooting().Fire(angle);
            Step();
        }
    }
    GameObject& Enemy(const std::string& name, Vec2 at) {
        return Box(name, "Enemy", 10, at, {0.6f, 0.6f}, true);
    }

    // Filled by the hook set in SetUp. It keeps growing for the whole test, so a test that
    // compares cases has to empty it between them.
    std::vector<int> spent;
    probes::LevelProbe level;
};

// Angles are in degrees. Facing left, the sector is that of the mirrored angle, 180 minus the
// angle, and the rotation is negated: 105 gives sector 75 and rotation -75, while 195 gives -15,
// which wraps to sector 345 and rotation -345.
struct SectorCase {
    float angle;
    int sector;
    float rotation;
    bool left;
};

TEST(PlayerWeaponsAim, SectorsTakeTheirBordersTowardZeroAndMirrorFacingLeft) {
    StormvaleGame();
    // Sectors lie 15 degrees apart, so neighbours meet at 7.5, 22.5 and so on, and the border goes
    // to the sector nearer zero: 7.5 is still 0, 7.6 is 15. Angles outside the circle wrap, 375 to
    // 15 and -15 to 345. Straight up and straight down count as facing right. Sector 285 is the
    // one whose rotation, 288.76, differs from its number.
    const std::vector<SectorCase> cases = {
        {7.5f, 0, 0.0f, false},      {7.6f, 15, 15.0f, false},   {22.5f, 15, 15.0f, false},
        {90.0f, 90, 90.0f, false},   {352.5f, 0, 0.0f, false},   {352.4f, 345, 345.0f, false},
        {285.0f, 285, 288.76f, false}, {270.0f, 270, 270.0f, false}, {-15.0f, 345, 345.0f, false},
        {375.0f, 15, 15.0f, false},  {95.0f, 90, -90.0f, true},  {105.0f, 75, -75.0f, true},
        {165.0f, 15, -15.0f, true},  {180.0f, 0, 0.0f, true},    {187.5f, 0, 0.0f, true},
        {195.0f, 345, -345.0f, true}, {255.0f, 285, -288.76f, true}, {265.0f, 270, -270.0f, true},
    };
    for (const SectorCase& c : cases) {
        // AimFor needs no player or engine. Its second argument is the half-width of a sector.
        const PlayerShooting::Aim aim = PlayerShooting::AimFor(c.angle, 7.5f, PosSpawBullet::posGunM);
        EXPECT_TRUE(aim.inSector) << c.angle;
        EXPECT_EQ(aim.sector, c.sector) << c.angle;
        EXPECT_NEAR(aim.rotation, c.rotation, 1e-4f) << c.angle;
        EXPECT_EQ(aim.left, c.left) << c.angle;
    }
}

TEST_F(PlayerWeaponsTest, FiringPosesTheCharacterAndTurnsTheMuzzle) {
    SpawnStanding();
    shooting().Fire(7.5f);
    EXPECT_EQ(skeleton().CurrentAnimation(1), animation().fireAnimation0);
    // No frame has passed since the first call, so the gun may not shoot again yet. The pose
    // changes all the same: turning the aim does not wait for the cadence.
    shooting().Fire(7.6f);
    EXPECT_EQ(skeleton().CurrentAnimation(1), animation().fireAnimation15);
    EXPECT_FLOAT_EQ(skeleton().TrackTimeScale(1), 4.0f);
    GameObject& group = *weapons().group();
    EXPECT_FLOAT_EQ(group.transform().localRotation(), 15.0f);
    EXPECT_FLOAT_EQ(group.transform().localScale().x, 1.0f);

    // 135 mirrors to 45, so the pose is the 45 one, flipped by a scale of -1 with the rotation
    // negated.
    shooting().Fire(135.0f);
    EXPECT_EQ(skeleton().CurrentAnimation(1), animation().fireAnimation45);
    EXPECT_TRUE(movement().faceIsLeft);
    EXPECT_FLOAT_EQ(group.transform().localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(group.transform().localRotation(), -45.0f);
    // The mirrored muzzle sits on the left of the character.
    EXPECT_LT(weapons().muzzle()->transform().position().x, Position().x);

    GameContext::currentGun = GameContext::GUN_F;
    weapons().ChangeGunF();
    shooting().Fire(0.0f);
    // Sector 0 again, but gun F has its own firing animation for it.
    EXPECT_EQ(skeleton().CurrentAnimation(1), animation().fireAnimation0Flame);
}

TEST_F(PlayerWeaponsTest, GunMFiresAtItsTableCadenceAndNeverSpendsRounds) {
    // Set before the gun is equipped, because equipping is what copies the rate into the shooter.
    GunConfig::M_fireRate = 0.25f;
    SpawnStanding();
    weapons().ChangeGunM();
    EXPECT_FLOAT_EQ(shooting().fireRate, 0.25f);
    // A quarter second is 15 frames, so the shots fall on frames 0, 15, 30 and 45. The fifth would
    // be due on frame 60, which is not run.
    Hold(0.0f, 60);  // one second: shots at 0, 0.25, 0.5, 0.75
    EXPECT_EQ(Spawned("Bullet M"), 4);
    // An empty list is stricter than a sum of 0: the hook is not called even with zero rounds.
    EXPECT_TRUE(spent.empty());

    // "SetFireRate" replaces the cadence until the next equip.
    world().SendMessage(*player, "SetFireRate", MessageArg::Float(0.5f));
    EXPECT_FLOAT_EQ(shooting().fireRate, 0.5f);
}

struct RoundsCase {
    const char* name;
    void (ChangeWeapons::*equip)();
    // The same equip method gives the plain or the Plus gun, depending on whether the Plus one is
    // unlocked.
    bool plusUnlocked;
    int gunID;
    const char* templateName;
    int bulletsPerShot;
    // Kept apart from the bullets because the two can differ: S fires 3 and spends 3, while L
    // fires 1 and spends none through the hook.
    int roundsPerShot;
};

TEST_F(PlayerWeaponsTest, LimitedGunsSpendTheirRoundsPerShot) {
    SpawnStanding();
    const std::vector<RoundsCase> cases = {
        {"S", &ChangeWeapons::ChangeGunS, false, GameContext::GUN_S, "Bullet S", 3, 3},
        {"S Plus", &ChangeWeapons::ChangeGunS, true, GameContext::GUN_S_PLUS, "Bullet S Plus", 5, 5},
        {"C", &ChangeWeapons::ChangeGunC, false, GameContext::GUN_C, "Bullet C", 1, 1},
        {"C Plus", &ChangeWeapons::ChangeGunC, true, GameContext::GUN_C_PLUS, "Bullet C Plus", 1, 1},
        {"L", &ChangeWeapons::ChangeGunL, false, GameContext::GUN_L, "Bullet L", 1, 0},
        {"H Plus", &ChangeWeapons::ChangeGunH, true, GameContext::GUN_H_PLUS, "Bullet H Plus", 1, 0},
    };
    for (const RoundsCase& c : cases) {
        // All cases run in one scene, so the bullets and rounds of the previous gun are removed
        // before the counts are read.
        engine->pools().DespawnAll();
        spent.clear();
        // All three flags are written in every case, so an unlock from an earlier case cannot turn
        // a plain gun into its Plus form.
        GameContext::isUnlockGunSPlus = GameContext::isUnlockGunCPlus = GameContext::isUnlockGunHPlus = c.plusUnlocked;
        (weapons().*c.equip)();
        EXPECT_EQ(GameContext::currentGun, c.gunID) << c.name;
        // A gun change keeps nextFire and no frame passes between cases, so without this reset the
        // previous gun's wait would block this shot.
        shooting().nextFire = 0.0;
        shooting().Fire(0.0f);
        shooting().Fire(0.0f);  // the same frame: still before nextFire
        // Were the second call let through, the counts would double: 6 for S instead of 3.
        EXPECT_EQ(Spawned(c.templateName), c.bulletsPerShot) << c.name;
        EXPECT_EQ(TotalSpent(), c.roundsPerShot) << c.name;
    }
}

TEST_F(PlayerWeaponsTest, TheFlameSpendsRoundsPerTickAndClosesAfterRelease) {
    SpawnStanding();
    weapons().ChangeGunF();
    ASSERT_EQ(GameContext::currentGun, GameContext::GUN_F);
    // One second of burning at 0.2 s a tick is about 5 rounds. The check below allows one either
    // way for where the first and last ticks fall.
    Hold(0.0f, 60);
    ASSERT_TRUE(shooting().flameShown());
    // One round every takeDamageRate (0.2 s) of burning.
    EXPECT_NEAR(TotalSpent(), 5, 1);
    shooting().DisableFire();
    EXPECT_TRUE(shooting().flameShown());
    // The cast drops the fraction, so this is 29 or 30 frames, not yet past the half second. The
    // three extra frames below carry it over.
    Step(static_cast<int>(0.5f / kFrame));
    EXPECT_TRUE(shooting().flameShown());
    Step(3);
    EXPECT_FALSE(shooting().flameShown());
    // Read once the flame has closed, so this test says nothing about rounds spent while it
    // closes.
    const int before = TotalSpent();
    Step(30);
    EXPECT_EQ(TotalSpent(), before);
}

TEST_F(PlayerWeaponsTest, ChangingGunsStopsTheOldGunFirst) {
    SpawnStanding();
    weapons().ChangeGunF();
    Hold(0.0f, 10);
    ASSERT_TRUE(shooting().flameShown());
    weapons().ChangeGunM();
    // The argument includes inactive children, so the box is found even if it has been switched
    // off.
    auto* box = shooting().flame()->GetComponentInChildren<BoxBulletF>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isDisable);  // the flame was closed while F was still in hand
    // Read at the moment of the change, so the 40 frames cover the whole closing time: the flame
    // may still be visible for part of it but must spend nothing.
    const int before = TotalSpent();
    Step(40);
    EXPECT_FALSE(shooting().flameShown());
    EXPECT_EQ(TotalSpent(), before);

    // A switch never allows an early shot.
    Hold(0.0f, 1);
    const double next = shooting().nextFire;
    weapons().ChangeGunL();
    // Compared exactly, because the change must leave the value untouched rather than compute a
    // similar one.
    EXPECT_EQ(shooting().nextFire, next);
}

TEST_F(PlayerWeaponsTest, AutoAimPicksTheNearestEnemyAndLetsGoOnFindNextTargetNow) {
    SpawnStanding();
    GameObject& far = Enemy("Far", {5.0f, 1.0f});
    GameObject& nearA = Enemy("NearA", {-3.0f, 1.0f});
    GameObject& nearB = Enemy("NearB", {3.0f, 1.0f});  // equally near, created later
    // The wall stands between the player and NearB, and NearB is chosen anyway.
    Box("Wall", "Ground", 8, {2.0f, 1.0f}, {0.2f, 0.2f});
    Enemy("OutOfRange", {12.0f, 1.0f});
    Step(10);
    (void)nearA;
    // The target is held in three components. They have to agree, or the character would aim at
    // one enemy and shoot at another.
    EXPECT_EQ(autoFire().targetAttack, nearB.handle());
    EXPECT_EQ(controller().currentTarget, nearB.handle());
    EXPECT_EQ(shooting().targetAttack, nearB.handle());
    EXPECT_FALSE(autoFire().needSetNextTargetAttack);

    world().SendMessage(*player, "FindNextTargetNow");
    // No frame has run since the message, so the target is dropped at once and not at the next
    // search.
    EXPECT_EQ(autoFire().targetAttack, ObjectHandle{});
    EXPECT_EQ(controller().currentTarget, ObjectHandle{});
    EXPECT_TRUE(autoFire().needSetNextTargetAttack);
    // Switched off, or it would simply be chosen again as the nearest one ahead.
    nearB.SetActive(false);
    Step(10);
    // The nearer enemy is behind; the one the player faces is taken first.
    EXPECT_EQ(autoFire().targetAttack, far.handle());
    // With both enemies ahead gone, the one behind is the only candidate left in range, so facing
    // is a preference and not a condition.
    far.SetActive(false);
    Step(10);
    EXPECT_EQ(autoFire().targetAttack, nearA.handle());
}

// The camera shows x in [-8.9, 8.9] around its centre; the player stands at 0 facing right.
//
//        behind          player          ahead           off screen
//   x:    -3               0               4     |  8.9  |   9.5
TEST_F(PlayerWeaponsTest, AutoAimOnlyTakesWhatTheCameraShowsAndLetsGoWhenItLeaves) {
    SpawnStanding();
    // Widened so that the enemy at 9.5 is within range and only the camera can rule it out.
    autoFire().rangeAttack = 12.0f;
    GameObject& camera = world().CreateObject("Main Camera");
    camera.AddComponent<Camera2D>().orthographicSize = 5.0f;
    GameObject& offScreen = Enemy("OffScreen", {9.5f, 1.0f});
    Step(10);
    EXPECT_EQ(autoFire().targetAttack, ObjectHandle{});

    GameObject& ahead = Enemy("Ahead", {4.0f, 1.0f});
    GameObject& behind = Enemy("Behind", {-3.0f, 1.0f});
    Step(10);
    // The enemy behind is nearer, 3 units against 4, but the player faces this one.
    EXPECT_EQ(autoFire().targetAttack, ahead.handle());
    // It walks off the right edge while targeted: the next shot goes at the one behind.
    ahead.transform().SetPosition({9.2f, 1.0f});
    // At 9.2 and 0.6 wide, the enemy starts at 8.9, so its whole box is just outside the picture.
    Step(7);
    EXPECT_EQ(autoFire().targetAttack, behind.handle());
    EXPECT_EQ(controller().currentTarget, behind.handle());
    // Between 90 and 270 degrees lies the left half of the circle, so the aim has turned round
    // with the target.
    EXPECT_GT(controller().AimAngle(), 90.0f);
    EXPECT_LT(controller().AimAngle(), 270.0f);
    (void)offScreen;
}

TEST_F(PlayerWeaponsTest, RunningTowardAnEnemyBehindTurnsTheAimToIt) {
    SpawnStanding();
    GameObject& ahead = Enemy("Ahead", {3.0f, 1.0f});
    Step(10);
    ASSERT_EQ(autoFire().targetAttack, ahead.handle());
    // It starts a unit farther away than the current target, so while the player stands still
    // there is no reason to switch.
    GameObject& behind = Enemy("Behind", {-4.0f, 1.0f});
    // Standing still the aim stays where it is.
    Step(10);
    EXPECT_EQ(autoFire().targetAttack, ahead.handle());
    movement().MoveLeft();
    Step(12);
    EXPECT_EQ(autoFire().targetAttack, behind.handle());
    // Running right again turns it back to the one ahead.
    movement().MoveRight();
    Step(12);
    EXPECT_EQ(autoFire().targetAttack, ahead.handle());
}

TEST_F(PlayerWeaponsTest, ARocketHomesOnTheControllersTarget) {
    SpawnStanding();
    GameObject& e = Enemy("E", {4.0f, 1.0f});
    // The target has to be found before the shot, since the rocket is expected to carry it
    // straight after firing.
    Step(10);
    weapons().ChangeGunC();
    shooting().Fire(0.0f);
    bool found = false;
    for (GameObject* o : world().FindObjectsWithTag("PlayerBullet")) {
        // Pooled objects can share the tag, so only an active rocket counts.
        if (auto* m = o->GetComponent<HomingMissile>(); m && o->activeInHierarchy()) {
            EXPECT_EQ(m->target, e.handle());
            EXPECT_FALSE(m->isSmallMissile);
            found = true;
        }
    }
    // Without this the test would pass when no rocket was fired, as the loop would then check
    // nothing.
    EXPECT_TRUE(found);
}

TEST(PlayerWeaponsLookGun, TurnsTheShortWayAFractionPerFrame) {
    StormvaleGame();
    // From 350 the short way to 10 is 20 forward, and half of that gives 360: the result is not
    // wrapped back to 0.
    EXPECT_FLOAT_EQ(LookGun::Step(350.0f, 10.0f, 0.5f), 360.0f);
    // A quarter of the 80 degrees between them is 20, so 30.
    EXPECT_FLOAT_EQ(LookGun::Step(10.0f, 90.0f, 0.25f), 30.0f);
    // A fraction above 1 counts as 1. Otherwise the gun would swing past its target to 180.
    EXPECT_FLOAT_EQ(LookGun::Step(0.0f, 90.0f, 2.0f), 90.0f);
}

}  // namespace
}  // namespace sv
