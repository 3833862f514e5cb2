// The flying enemies and the gun emplacements, on their shipped templates and rigs: their
// numbers through the mode, their attack rhythms, and that a copy taken from the pool again
// behaves as a fresh one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/BatEnemy.h"
#include "enemies/BatFollowEnemy.h"
#include "enemies/BoomFlyBoomer.h"
#include "enemies/BulletTowerBoss.h"
#include "enemies/Canon.h"
#include "enemies/DroneOneEyeFly.h"
#include "enemies/EnemyKinds.h"
#include "enemies/FlyBoomer.h"
#include "enemies/FlyShooterRocket.h"
#include "enemies/FlyerFacing.h"
#include "enemies/PoolTowerBullet.h"
#include "enemies/TowerEnemy.h"
#include "enemies/Turret.h"
#include "core/GameUtil.h"
#include "platform/Camera2D.h"
#include "platform/TemplateLibrary.h"

namespace sv::enemytest {
namespace {

using Names = CombatNames;

// Fixture for the flyers and emplacements. It sets up the pools from the shipped configuration and
// offers two ways to get an enemy: FromWave takes a copy from the enemy pool and applies its wave
// order, while Place makes a copy directly from the template. Tests then step the world and read
// the public counters and the records kept by the base scene.
class FlyerScene : public EnemyScene {
protected:
    void SetUp() override {
        EnemyScene::SetUp();
        auto text = engine->resources().ReadText("Pools/flyers");
        ASSERT_TRUE(text.has_value());
        std::string error;
        // The base scene has to be set up first because the engine it creates owns the pools. A
        // configuration that does not parse ends the set-up with the parser's message.
        ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
    }
    void TearDown() override {
        // The pointer is static, so it would otherwise carry this test's pool over into the next
        // one.
        PoolTowerBullet::instance = nullptr;
        EnemyScene::TearDown();
    }

    // A wave spawner's copy: taken from "EnemyPool" and set up as its kind registers.
    GameObject* FromWave(std::string_view name, Vec2 at, bool isLeft = false, float percentHP = 1.0f) {
        // The set-up is chosen by the kind's name, so the same name serves for the pool and the
        // registry. A spawn that yields nothing skips it and returns null, which callers assert on
        // where it matters.
        GameObject* o = SpawnEnemy(name, at);
        if (o) EnemyKinds::Global().SetUpSpawned(*o, name, WaveOrder{isLeft, percentHP, true});
        return o;
    }
    // No wave order is applied here, so a placed enemy keeps its template's values apart from what
    // its own code changes.
    GameObject* Place(std::string_view name, Vec2 at) { return engine->templates().Instantiate(name, at); }
    // A camera over the stretch of level the test plays in, so sight comes and goes.
    void CameraAt(Vec2 at) {
        // A test that leaves this out has no camera at all, and then nothing counts as on screen.
        // The turret and bomb carrier tests rely on that.
        GameObject& cam = world().CreateObject("Camera");
        cam.transform().SetPosition(at);
        cam.AddComponent<Camera2D>();
    }
    void Hit(GameObject& o, int damage) { world().SendMessage(o, Names::Messages::TakeDamage, MessageArg::Int(damage)); }
    // Counts the copies that are out of the pool, so spent bullets that have gone back no longer
    // show.
    int Bullets(std::string_view name) { return Spawned(Names::Pools::BulletEnemyPool, name); }
};

// ---------------------------------------------------------------- numbers through the mode

TEST_F(FlyerScene, EachFlyersHealthAndDamageFollowTheModeAndTheCannonsHealthDoesNot) {
    struct Case {
        std::string_view kind;
        float baseHealth;
    };
    const Case cases[] = {{"FlyWorm", 30}, {"WormFlyFollow", 40}, {"FlyBomber", 40}, {"FlyShooterRocket", 50}};
    const float healthPercent[] = {100, 150, 200};
    const int damagePercent[] = {100, 200, 300};
    Player(-30.0f);
    // Modes run from 1 to 3 and index the tables at mode - 1. A FlyWorm in mode 2 should have 30 *
    // 150 / 100 * 1.5 = 67.5 health, the last factor being the wave's own share.
    for (int mode = 1; mode <= 3; ++mode) {
        SetMode(mode);
        for (const Case& c : cases) {
            GameObject* o = FromWave(c.kind, {10.0f, 5.0f}, false, 1.5f);
            ASSERT_NE(o, nullptr) << c.kind;
            Step();
            const float want = c.baseHealth * healthPercent[mode - 1] / 100.0f * 1.5f;
            // A flyer carries one of two base components, and whichever is found supplies the
            // health. With neither, the value stays 0 and the comparison fails.
            float have = 0.0f;
            if (auto* f = o->GetComponent<EnemyFlyGeneral>()) have = f->healthEnemy;
            if (auto* f = o->GetComponent<FlyFrameGeneral>()) have = f->healthEnemy;
            EXPECT_FLOAT_EQ(have, want) << c.kind << " in mode " << mode;
            o->SetActive(false);
        }
        // Placed kinds take their template's health through the mode, the cannon excepted.
        GameObject* drone = Place("DroneOne", {10.0f, 5.0f});
        GameObject* turret = Place("Turret", {40.0f, 0.0f});
        GameObject* tower = Place("TowerEnemy", {60.0f, 0.0f});
        GameObject* canon = Place("Canon", {80.0f, 0.0f});
        Step();
        // In mode 3 the drone goes from 60 to 120, the turret from 200 to 400 and the tower from
        // 400 to 800, while the cannon stays at 30.
        EXPECT_FLOAT_EQ(drone->GetComponent<DroneOneEyeFly>()->healthEnemy, 60.0f * healthPercent[mode - 1] / 100.0f);
        EXPECT_FLOAT_EQ(turret->GetComponent<Turret>()->health, 200.0f * healthPercent[mode - 1] / 100.0f);
        EXPECT_FLOAT_EQ(tower->GetComponent<TowerEnemy>()->health, 400.0f * healthPercent[mode - 1] / 100.0f);
        EXPECT_FLOAT_EQ(canon->GetComponentInChildren<Canon>()->health, 30.0f);
        // The worm's bite and the carrier's bomb: their base damage times the mode.
        GameObject* worm = FromWave("FlyWorm", {0.0f, 20.0f});
        Step();
        // Earlier hits are forgotten, so the first entry recorded from here on is the worm's bite.
        hits->damage.clear();
        // The worm is put just above the player's origin, so the bite comes from contact without
        // waiting for a swoop.
        worm->transform().SetPosition(player->transform().position() + Vec2{0.0f, 0.7f});
        Step(2);
        ASSERT_FALSE(hits->damage.empty()) << "mode " << mode;
        // Whole-number arithmetic, exact for these values: 10 * 300 / 100 = 30 in mode 3.
        EXPECT_EQ(hits->damage.front(), 10 * damagePercent[mode - 1] / 100);
        // The cannon is switched off at its mount, whether Place returned the mount itself or a
        // child of it. Nothing placed for one mode is then left active for the next.
        for (GameObject* o : {drone, turret, tower, canon->parent() ? canon->parent() : canon, worm}) o->SetActive(false);
    }
}

TEST_F(FlyerScene, SineFlyersScaleTheirSpeedByTheModeAndTheFollowingWormItsHoming) {
    Player(-30.0f);
    for (int mode = 1; mode <= 3; ++mode) {
        SetMode(mode);
        const float percent[] = {1.0f, 1.1f, 1.3f};
        // Fresh copies: a level's copies are scaled once, for the one mode it is played in.
        GameObject* rocket = Place("FlyShooterRocket", {0.0f, 5.0f});
        GameObject* follow = Place("WormFlyFollow", {0.0f, 5.0f});
        Step();
        // In mode 3 the rocket flyer's value is 2.0 * 1.3 = 2.6 and the following worm's is -1.2 *
        // 1.3 = -1.56. The worm's sign has to survive the scaling.
        EXPECT_NEAR(rocket->GetComponent<FlyShooterRocket>()->dxfTime, 2.0f * percent[mode - 1], 1e-4f);
        EXPECT_NEAR(follow->GetComponent<BatFollowEnemy>()->speed, -1.2f * percent[mode - 1], 1e-4f);
        rocket->SetActive(false);
        follow->SetActive(false);
    }
}

// ---------------------------------------------------------------- the cannon

TEST(CanonAim, SnapsToTheNearestListedAngleAndTheFirstOfTwoEquallyNear) {
    // The gun knows -60, -30, 0, 30 and 60 degrees. A midpoint goes to the lower neighbour: -45
    // gives -60, and 45 gives 30. Angles beyond the list end at its nearest end, so 180 gives 60.
    const std::pair<float, float> cases[] = {{-120, -60}, {-60, -60}, {-45, -60}, {-44, -30}, {-15, -30},
                                             {-14, 0},    {0, 0},     {15, 0},    {16, 30},   {45, 30},
                                             {46, 60},    {60, 60},   {180, 60}};
    for (auto [angle, snapped] : cases) EXPECT_FLOAT_EQ(Canon::SnapAngle(angle), snapped) << angle;
}

TEST_F(FlyerScene, ACannonRestsTwoSecondsThenFiresTwoVolleysOfTwoAQuarterSecondApartAndIgnoresFrost) {
    Player(0.0f);
    GameObject* mount = Place("Canon", {8.0f, 0.0f});
    ASSERT_NE(mount, nullptr);
    auto* canon = mount->GetComponentInChildren<Canon>();
    ASSERT_NE(canon, nullptr);
    Step();
    // The cannon is started by hand, right after the first frame, so its rest of 2 s runs almost
    // from the start of game time and the first volley can be checked against 2.0 directly.
    canon->Activate();
    // The frost would last 10 s, longer than the 6 s watched, so a cannon that obeyed it would
    // fire nothing.
    world().SendMessage(canon->gameObject(), Names::Messages::TakeFreezing, MessageArg::Float(10.0f));
    std::vector<double> volleys;
    int last = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        // The counter is read every frame, so a jump of exactly two means both barrels fired
        // within the same frame.
        if (canon->bulletsSpawned != last) {
            EXPECT_EQ(canon->bulletsSpawned - last, 2) << "one bullet from each barrel";
            last = canon->bulletsSpawned;
            volleys.push_back(Now());
        }
    }
    // The volleys are expected at about 2.0, 2.25, 4.5 and 4.75 s, all within the 6 s stepped.
    ASSERT_GE(volleys.size(), 4u);
    EXPECT_NEAR(volleys[0], 2.0, 0.05);
    EXPECT_NEAR(volleys[1] - volleys[0], 0.25, 0.02);
    // The third volley's turn starts the 2 s rest instead.
    EXPECT_NEAR(volleys[2] - volleys[1], 0.25 + 2.0, 0.05);
    EXPECT_NEAR(volleys[3] - volleys[2], 0.25, 0.02);
    // The player stands low to its left: the gun settled on the nearest listed angle.
    EXPECT_NEAR(canon->transform().localRotation(),
                Canon::SnapAngle(GameUtil::AngleInDeg(player->transform().position(), canon->transform().position())), 0.5f);
}

TEST_F(FlyerScene, ADestroyedCannonCountsOnceAndTakesItsMountWithIt) {
    Player(0.0f);
    GameObject* mount = Place("Canon", {8.0f, 0.0f});
    Step();
    GameObject* hitBox = mount->FindChild("Gun/HitBox");
    ASSERT_NE(hitBox, nullptr);
    // The cannon has 30 health, so 29 leaves it one point and the next hit destroys it. The hit of
    // 50 after that reaches something already destroyed and must not raise a counter again.
    Hit(*hitBox, 29);
    EXPECT_TRUE(kills.empty());
    Hit(*hitBox, 1);
    Hit(*hitBox, 50);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(wayDeaths, 1);
    EXPECT_EQ(playerProbe->released, 1);
    Step();
    // The mount is looked up a frame after the kill, by which time it has to be gone along with
    // the gun.
    EXPECT_EQ(world().Find("Canon"), nullptr);
}

// ---------------------------------------------------------------- the turret

TEST_F(FlyerScene, ATurretFiresThreeShotsASecondApartRestsThreeSecondsAndCountsShotsOffScreen) {
    Player(-4.0f);
    GameObject* o = Place("Turret", {0.0f, 0.0f});
    auto* turret = o->GetComponent<Turret>();
    std::vector<double> shots;
    int last = 0;
    // The fourth shot is due 1.6 + 1.6 + 3.6 = 6.8 s after the first, which leaves about two of
    // the nine seconds for the turret to rise and wind up.
    for (int i = 0; i < 9 * 60; ++i) {
        Step();
        if (turret->shotsFired != last) {
            last = turret->shotsFired;
            shots.push_back(Now());
        }
    }
    // No camera: never on screen, every shot counted, none sent.
    EXPECT_EQ(turret->bulletsSpawned, 0);
    EXPECT_EQ(Bullets(Names::Templates::BulletTurret), 0);
    ASSERT_GE(shots.size(), 4u);
    const double attack = 0.6, windUp = 0.4;  // the rig's attack: its shot 0.4 s in, its end at 0.6
    EXPECT_NEAR(shots[1] - shots[0], attack + 1.0, 0.05) << "1 s of idle between one attack's end and the next";
    EXPECT_NEAR(shots[2] - shots[1], attack + 1.0, 0.05);
    // The third attack has 0.2 s left after its shot, then come the 3 s of rest and 0.4 s of
    // wind-up: 3.6 s from shot to shot.
    EXPECT_NEAR(shots[3] - shots[2], (attack - windUp) + 3.0 + windUp, 0.05) << "3 s rest after the third";
}

TEST_F(FlyerScene, ATurretOnScreenSendsItsShotsAndFinishesItsCycleBeforeItSinks) {
    CameraAt({0.0f, 2.0f});
    Player(-4.0f);
    GameObject* o = Place("Turret", {2.0f, 0.0f});
    auto* turret = o->GetComponent<Turret>();
    // Long enough for the first shot and too short for the second, which follows 1.6 s later.
    StepSeconds(1.2);
    ASSERT_EQ(turret->shotsFired, 1);
    EXPECT_EQ(turret->bulletsSpawned, 1);
    EXPECT_EQ(Bullets(Names::Templates::BulletTurret), 1);
    // Out of its zone mid-cycle: the cycle still runs to its third shot, then it sinks.
    MovePlayer({-20.0f, 0.0f});
    // The second and third shots come 1.6 s and 3.2 s after the first, so both fall inside this
    // stretch. The turret must still be up, since the player's leaving does not cut the cycle
    // short.
    StepSeconds(3.3);
    EXPECT_EQ(turret->shotsFired, 3);
    EXPECT_EQ(turret->stance, Turret::Stance::Up);
    // This covers the end of the third attack and the 3 s rest. The shot count stays at three, so
    // no new cycle began with the player away.
    StepSeconds(3.5);
    EXPECT_EQ(turret->stance, Turret::Stance::Down);
    EXPECT_EQ(turret->shotsFired, 3);
    // Sunk, it cannot be hurt.
    Hit(*o, 500);
    // The hit of 500 exceeds the turret's health even in the hardest mode, 400, so it would have
    // destroyed the turret had it counted.
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(kills.empty());
}

// ---------------------------------------------------------------- the flyers

TEST_F(FlyerScene, AFlyingWormSwoopsOncePerPassAndAgainAfterItTurnsBack) {
    Player(0.0f);
    GameObject* o = FromWave("FlyWorm", {6.0f, 4.0f});  // on the right: it flies left
    auto* worm = o->GetComponent<BatEnemy>();
    int swoops = 0;
    bool wasAttacking = false;
    float lowest = 10.0f;
    bool turned = false;
    // Sixteen seconds are the upper limit; the loop stops as soon as the worm has turned and two
    // swoops have been seen.
    for (int i = 0; i < 16 * 60; ++i) {
        Step();
        // Only the change from not attacking to attacking counts, so a swoop lasting many frames
        // is one swoop.
        if (worm->isAttack && !wasAttacking) ++swoops;
        wasAttacking = worm->isAttack;
        lowest = std::min(lowest, o->transform().position().y);
        if (!FlyerFacing::FacesLeft(o->transform())) turned = true;
        if (turned && swoops >= 2) break;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(swoops, 2);
    EXPECT_LT(lowest, 1.0f) << "it dives to just over the player's head";
    EXPECT_GE(lowest, 0.0f);
}

TEST_F(FlyerScene, ABombCarrierNeverOnScreenKeepsItsBombAndOneSeenDropsItOverThePlayer) {
    Player(0.0f);
    GameObject* blind = FromWave("FlyBomber", {4.0f, 5.0f});
    auto* carrier = blind->GetComponent<FlyBoomer>();
    StepSeconds(4.0);
    EXPECT_LT(blind->transform().position().x, -1.0f) << "it has passed over the player";
    EXPECT_FALSE(carrier->dropped);
    // The first carrier leaves the scene, so only the second one is in play for the bomb that
    // follows.
    blind->SetActive(false);

    CameraAt({0.0f, 3.0f});
    GameObject* seen = FromWave("FlyBomber", {4.0f, 5.0f});
    carrier = seen->GetComponent<FlyBoomer>();
    float dropX = 100.0f;
    // The loop ends on the frame of the drop, so dropX keeps the carrier's place at that moment.
    // The player stands at x = 0, so its absolute value is the horizontal distance compared with
    // kDropDistance.
    for (int i = 0; i < 4 * 60 && !carrier->dropped; ++i) {
        Step();
        dropX = seen->transform().position().x;
    }
    ASSERT_TRUE(carrier->dropped);
    EXPECT_LT(std::fabs(dropX), FlyBoomer::kDropDistance);
    GameObject* bomb = world().Find("Boom");
    ASSERT_NE(bomb, nullptr);
    // The released bomb has no parent any more, so it falls by itself instead of travelling on
    // with the carrier.
    EXPECT_EQ(bomb->parent(), nullptr);
    hits->damage.clear();
    StepSeconds(1.5);
    // The whole list is compared, so a second hit from the same bomb would fail as surely as a
    // wrong amount.
    EXPECT_EQ(hits->damage, std::vector<int>{15}) << "the bomb fell on the player";
    EXPECT_FALSE(bomb->activeSelf());
}

TEST_F(FlyerScene, AnAimedShellIsPushedTowardThePlayerInFrontOrOneUnitTowardTheFacingWhenBehind) {
    const struct {
        float player, from;
        bool facesLeft;
        float f;
    } cases[] = {{-5, 0, true, -5}, {0, 0, true, 0}, {3, 0, true, -1}, {5, 0, false, 5}, {-2, 0, false, 1}};
    // In front, the factor is the signed distance: a player at -5 seen from 0 gives -5, and a
    // player on the spot gives 0. Behind, only the facing counts: a player at 3 behind a tower
    // facing left gives -1.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BulletTowerBoss::AimFactor(c.player, c.from, c.facesLeft), c.f);
}

TEST_F(FlyerScene, ATowerLobsShellsFromItsLocalPoolEveryTwoSecondsOnceSeenAndOpensTheWayWhenItFalls) {
    CameraAt({2.0f, 3.0f});
    Player(-3.0f);
    Floor();
    GameObject* o = Place("TowerEnemy", {5.0f, 0.0f});
    auto* tower = o->GetComponent<TowerEnemy>();
    StepSeconds(4.5);
    ASSERT_NE(PoolTowerBullet::instance, nullptr) << "made on the first shot";
    int shells = 0;
    // The children are counted whether active or not, so this is how many shells the pool holds
    // and not how many are flying.
    for (GameObject* c : PoolTowerBullet::instance->gameObject().FindChild("bullet")->children()) shells += 1;
    EXPECT_GE(shells, 1);
    EXPECT_LE(shells, 6) << "spent shells go back to the local pool";
    EXPECT_FALSE(hits->damage.empty()) << "an aimed shell came down on the player";
    // The damage goes to the hit box child and is far beyond the tower's health in any mode, so
    // this one hit brings it down.
    Hit(*o->FindChild("HitBox"), 10000);
    EXPECT_TRUE(tower->die);
    EXPECT_EQ(wayDeaths, 1);
    EXPECT_TRUE(kills.empty()) << "a tower is no achievement kill";
    // The boundary goes at once, while the tower itself is only required to be inactive 1.2 s
    // later.
    EXPECT_FALSE(o->FindChild("Boundary")->activeSelf());
    StepSeconds(1.2);
    EXPECT_FALSE(o->activeSelf());
}

// ---------------------------------------------------------------- back to the pool

TEST_F(FlyerScene, EachPooledFlyerKilledMidAttackComesBackFromThePoolAsAFreshOne) {
    CameraAt({0.0f, 3.0f});
    Player(0.0f);
    // For each kind, midAttack brings the copy into a state that must not survive its death, and
    // fresh tells whether that state is gone. The two kinds with an empty midAttack are checked
    // only for what dying changes.
    struct Case {
        std::string_view kind;
        std::function<void(GameObject&)> midAttack;
        std::function<bool(GameObject&)> fresh;
    };
    const Case cases[] = {
        {"FlyWorm", [](GameObject& o) { o.GetComponent<BatEnemy>()->Attack(); },
         [](GameObject& o) {
             auto* w = o.GetComponent<BatEnemy>();
             return !w->isAttack && !w->checkPlayer && w->dxfTime == BatEnemy::kSpawnSwoopSpeed;
         }},
        {"FlyBomber", [](GameObject& o) { o.GetComponent<FlyBoomer>()->DropBomb(); },
         [](GameObject& o) {
             auto* b = o.GetComponent<FlyBoomer>();
             GameObject* bomb = o.FindChild("Boom");
             // The drop detaches the bomb, so finding it under the carrier again shows that reuse
             // has put it back, active and not falling.
             return !b->dropped && bomb && bomb->activeSelf() && !bomb->GetComponent<BoomFlyBoomer>()->falling();
         }},
        {"FlyShooterRocket", [](GameObject& o) { o.GetComponent<FlyShooterRocket>()->OnBecameVisible(); },
         [](GameObject& o) { return !o.GetComponent<FlyShooterRocket>()->isFiring; }},
        {"WormFlyFollow", [](GameObject&) {}, [](GameObject& o) { return o.FindChild("BoxDame")->activeSelf(); }},
        {"DroneOne", [](GameObject&) {}, [](GameObject& o) { return !o.GetComponent<DroneOneEyeFly>()->die; }},
    };
    for (const Case& c : cases) {
        GameObject* first = FromWave(c.kind, {3.0f, 4.0f});
        ASSERT_NE(first, nullptr) << c.kind;
        StepSeconds(0.3);
        c.midAttack(*first);
        // A small hit first lowers the health and brings up the health bar, so there is something
        // to undo when the copy is taken again.
        Hit(*first->FindChild("HitBox"), 5);
        EXPECT_TRUE(first->FindChild("HealthBG")->activeSelf()) << c.kind;
        Hit(*first->FindChild("HitBox"), 10000);
        Step();
        EXPECT_EQ(Spawned(Names::Pools::EnemyPool, c.kind), 0) << c.kind << " is back in its pool";
        GameObject* again = FromWave(c.kind, {3.0f, 4.0f});
        // Getting the same object back is what gives the later checks their meaning; a newly made
        // copy would pass them without any reset.
        EXPECT_EQ(again, first) << c.kind << " reuses the same copy";
        // Checked before a frame is stepped, so the reset has to happen while the copy is being
        // taken and set up.
        EXPECT_TRUE(c.fresh(*again)) << c.kind;
        Step();
        // The starting values are chosen to fail: if neither base component is found, the copy
        // counts as dead, with no health and a full value it does not match.
        float health = 0.0f, full = -1.0f;
        bool dead = true;
        if (auto* f = again->GetComponent<EnemyFlyGeneral>()) health = f->healthEnemy, full = f->healthEnemyStart, dead = f->die;
        if (auto* f = again->GetComponent<FlyFrameGeneral>()) health = f->healthEnemy, full = f->healthEnemyStart, dead = f->die;
        EXPECT_FALSE(dead) << c.kind;
        EXPECT_GT(health, 0.0f) << c.kind;
        EXPECT_FLOAT_EQ(health, full) << c.kind;
        EXPECT_FALSE(again->FindChild("HealthBG")->activeSelf()) << c.kind;
        again->SetActive(false);
    }
}

}  // namespace
}  // namespace sv::enemytest
