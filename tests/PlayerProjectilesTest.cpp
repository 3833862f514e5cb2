// The player's projectiles and grenade in a real engine with the shipped templates and pool
// configuration: what each weapon hurts and with which message, when it goes back to its pool,
// the L Plus split, rocket steering, the grenade blast, the throw arc and the flame's rounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ServiceProbes.h"
#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteShape.h"
#include "player/Bomb.h"
#include "player/BoxBulletF.h"
#include "player/Bullet.h"
#include "player/BulletLPlus.h"
#include "player/HomingMissile.h"
#include "player/PlayerComponents.h"
#include "player/ThrowSimulation.h"

namespace sv {
namespace {

using Names = CombatNames;

// Stands in for an enemy, a boss box or anything else a weapon may touch.
class DamageProbe : public Component {
public:
    std::string_view TypeName() const override { return "DamageProbe"; }
    // A weapon reaches the probe by message name through this table, so a hit is recorded only if
    // it uses one of these two names. The table is static: built on first use and shared by every
    // probe.
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&DamageProbe::TakeDamage>("TakeDamage"),
                                        Answer<&DamageProbe::TakeDamageBoss>("TakeDamageBoss")};
        return table;
    }
    // Message name and amount go into one string, so a single comparison checks both: 7 points of
    // plain damage become "TakeDamage 7".
    void TakeDamage(int d) { hits.push_back("TakeDamage " + std::to_string(d)); }
    void TakeDamageBoss(int d) { hits.push_back("TakeDamageBoss " + std::to_string(d)); }

    // Kept in order of arrival and not cleared between steps, so later checks in a test see the
    // earlier hits as well.
    std::vector<std::string> hits;
};

// Each test gets its own engine and service probes, while the gun and game values are static and
// outlive a test. That is why they are restored both before and after each one.
class PlayerProjectiles : public ::testing::Test {
protected:
    // GoogleTest runs this once per fixture class, and FlameTest inherits it, so registration in
    // the global table must tolerate being repeated in one process.
    static void SetUpTestSuite() {
        RegisterEngineComponents(ComponentTypes::Global());
        RegisterPlayerProjectileComponents(ComponentTypes::Global());
    }

    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The callback holds this fixture's address, so it has to be removed in TearDown before
        // the fixture is destroyed.
        Log::SetCapture([this](Log::Level level, std::string_view line) {
            logLines.emplace_back(line);
            // Warnings and errors land in both lists; plain information lands only in logLines.
            if (level != Log::Level::Info) problems.emplace_back(line);
        });
        // Must come before anything is spawned: tests overwrite these static values, and a
        // leftover speed or damage would change the next test's weapons.
        GameContext::RestoreStartValues();
        GunConfig::RestoreStartValues();
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        level = {};
        guns = {};
        // Tests assign handlers such as level.playSound after this registration and expect them to
        // be called, so the registry has to refer to the fixture's own probes.
        engine->world().services().Register<LevelSession>(level);
        engine->world().services().Register<PlayerWeapons>(guns);
        auto text = engine->resources().ReadText("Pools/level");
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs without its pools.
        ASSERT_TRUE(text.has_value());
        std::string error;
        ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
        // Forgets what was logged during setup, so a test judges only the lines it caused itself.
        logLines.clear();
        problems.clear();
    }

    void TearDown() override {
        // Order matters: the services go first, then the engine, and the log capture last, so
        // lines written while the engine shuts down still reach live vectors.
        if (engine) engine->world().services().Clear();
        engine.reset();
        GameContext::RestoreStartValues();
        GunConfig::RestoreStartValues();
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    World& world() { return engine->world(); }

    // The tests count one step as 1/60 s, so 12 steps are 0.2 s and 60 are one second.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }

    // Takes an instance from the shared object pool; rotation is in degrees. The result is a
    // pointer the pool may hand out again after a return, so two spawns can give the same object.
    GameObject* Spawn(std::string_view name, Vec2 at, float rotation = 0.0f) {
        return engine->pools().Spawn(Names::Pools::ObjectPool, name, at, rotation);
    }
    // Counts only the instances that are out at this moment. One that has gone back no longer
    // counts, so tests compare before and after or empty the pool first.
    int Out(std::string_view name) const { return engine->pools().CountSpawned(Names::Pools::ObjectPool, name); }

    // A trigger box with a tag; damageable ones listen.
    DamageProbe& Thing(std::string_view tag, Vec2 at, Vec2 size = {0.6f, 0.6f}, bool trigger = true) {
        // The probe is added whatever the tag is, so a test can also prove that a thing received
        // nothing. Pass trigger = false for solid ground.
        GameObject& o = world().CreateObject(std::string(tag) + " at " + std::to_string(at.x));
        o.SetTag(std::string(tag));
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
        return o.AddComponent<DamageProbe>();
    }

    // Substring search through the lines of every level captured since the end of SetUp.
    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so without the reset in TearDown the probes would
    // die before the engine whose services refer to them.
    std::unique_ptr<Engine> engine;
    probes::LevelProbe level;
    probes::WeaponsProbe guns;
    std::vector<std::string> logLines;
    std::vector<std::string> problems;  // warnings and errors
};

using Hits = std::vector<std::string>;

TEST_F(PlayerProjectiles, ShippedTemplatesAllSpawnFromThePoolConfiguration) {
    const std::string_view names[] = {
        Names::Templates::BulletM, Names::Templates::BulletS,     Names::Templates::BulletSPlus,
        Names::Templates::BulletL, Names::Templates::BulletLPlus, Names::Templates::BulletH,
        Names::Templates::BulletHPlus, Names::Templates::BulletC, Names::Templates::BulletCPlus,
        Names::Templates::SmallMissile, Names::Templates::Grenade, Names::Templates::Explosion1,
        Names::Templates::Explosion3, Names::Templates::ExplosionC, Names::Templates::Effect1};
    for (std::string_view name : names) {
        // Checked before spawning, to prove the configuration stocked the pool in advance and the
        // instance was not made on demand.
        EXPECT_GT(engine->pools().CountFree(Names::Pools::ObjectPool, name), 0) << name;
        GameObject* o = Spawn(name, {0.0f, 0.0f});
        ASSERT_NE(o, nullptr) << name;
    }
    // Two frames let the components start and update while all the spawned objects are out
    // together.
    Steps(2);
    // Any warning or error fails the test, each reported with its own text.
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

TEST_F(PlayerProjectiles, AShotFiredFromBeyondTheScreenEdgeGoesBackUnseen) {
    world().CreateObject("Main Camera").AddComponent<Camera2D>().orthographicSize = 5.0f;
    GameObject* inView = Spawn(Names::Templates::BulletM, {0.0f, 0.0f});
    GameObject* beyond = Spawn(Names::Templates::BulletM, {40.0f, 0.0f});  // flies away from the view
    ASSERT_NE(inView, nullptr);
    ASSERT_NE(beyond, nullptr);
    // The grace period for a shot that was never seen is bracketed: still out after 12 frames (0.2
    // s), gone after 18 (0.3 s).
    Steps(12);  // 0.2 s
    EXPECT_TRUE(beyond->activeSelf()) << "a moment's grace";
    Steps(6);
    EXPECT_FALSE(beyond->activeSelf()) << "never seen, so back to the pool";
    EXPECT_TRUE(inView->activeSelf()) << "a shot in view flies on until it leaves it";
}

TEST_F(PlayerProjectiles, AnEnlargedBlastComesBackFromThePoolAtItsOwnSize) {
    GameObject* blast = Spawn(Names::Templates::Explosion1, {0.0f, 0.0f});
    ASSERT_NE(blast, nullptr);
    // Read before the enlargement, so the comparison uses the template's own scale and no fixed
    // number.
    const Vec2 own = blast->transform().localScale();
    blast->transform().SetLocalScale(own * 1.5f);  // a crate's bigger blast
    engine->pools().Despawn(*blast);
    GameObject* again = Spawn(Names::Templates::Explosion1, {0.0f, 0.0f});
    // Asserted first, because a different, untouched instance would have the right scale without
    // the pool resetting anything.
    ASSERT_EQ(again, blast) << "the pool hands the same blast back";
    EXPECT_EQ(again->transform().localScale(), own);
}

TEST_F(PlayerProjectiles, AStraightBulletHurtsEnemiesAndBossBoxesOnlyAndIsNotSpentOnOtherTags) {
    // One row per tag: the messages expected, whether the bullet goes back to the pool, and how
    // many spark effects appear.
    struct Case {
        std::string_view tag;
        Hits hits;
        bool bulletBack;
        int sparks;
    };
    // Sets the configured damage and the expected value together, before any bullet is spawned.
    const int d = GunConfig::M_damageBullet = 7;
    const Case cases[] = {
        {"Enemy", {"TakeDamage " + std::to_string(d)}, true, 1},
        {"HealthBoneBoss", {"TakeDamage " + std::to_string(d)}, true, 1},
        {"Ground", {}, true, 1},
        {"HealPlayer", {}, false, 0},
        {"CanotJump", {}, false, 0},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Ten units between cases keep each bullet away from the things of the other cases.
        x += 10.0f;
        DamageProbe& thing = Thing(c.tag, {x, 0.0f});
        const int sparksBefore = Out(Names::Templates::Effect1);
        // The box is 0.6 wide, so 0.2 left of its centre is already inside it and contact does not
        // depend on bullet speed.
        GameObject* b = Spawn(Names::Templates::BulletM, {x - 0.2f, 0.0f});
        ASSERT_NE(b, nullptr);
        Steps(3);
        EXPECT_EQ(thing.hits, c.hits) << c.tag;
        EXPECT_EQ(!b->activeSelf(), c.bulletBack) << c.tag;
        // Compared as a difference, since sparks from earlier cases may still be playing.
        EXPECT_EQ(Out(Names::Templates::Effect1) - sparksBefore, c.sparks) << c.tag;
        // A bullet that was not spent would fly on toward the next thing on the right, so it is
        // returned by hand.
        if (b->activeSelf()) engine->pools().Despawn(*b);
    }
}

TEST_F(PlayerProjectiles, TwoEnemiesTouchedInOneStepTakeOneHitAndTheBulletFliesAgainAfterReturn) {
    DamageProbe& first = Thing("Enemy", {0.0f, 0.0f});
    DamageProbe& second = Thing("Enemy", {0.1f, 0.0f});
    // Both boxes reach 0.3 to each side of their centres, at 0 and 0.1, so a bullet at 0.05
    // overlaps the two at once.
    GameObject* b = Spawn(Names::Templates::BulletM, {0.05f, 0.0f});
    Steps(2);
    // The sum is checked because the test does not depend on which enemy is touched first.
    EXPECT_EQ(first.hits.size() + second.hits.size(), 1u);
    ASSERT_FALSE(b->activeSelf());
    // This flag is what limits a flight to one hit. If it stayed set on return, the reused bullet
    // would pass through its next enemy.
    EXPECT_FALSE(b->GetComponent<Bullet>()->isTriggerEnemy) << "the next flight may hit again";

    GameObject* again = Spawn(Names::Templates::BulletM, {5.0f, 0.0f});
    // The same instance must come back, otherwise the third hit would say nothing about reuse.
    ASSERT_EQ(again, b);
    DamageProbe& third = Thing("Enemy", {5.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(third.hits.size(), 1u);
}

TEST_F(PlayerProjectiles, ABulletTurnedByItsSpawnFliesThatWayAndMirroringFlipsSpriteAndHitBox) {
    // 6 units/s for 30 frames (0.5 s) gives the 3 units of travel expected below, along +y because
    // of the 90 degree turn.
    GunConfig::M_speedBullet = 6.0f;
    GameObject* b = Spawn(Names::Templates::BulletM, {0.0f, 0.0f}, 90.0f);
    Steps(30);
    EXPECT_NEAR(b->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, 3.0f, 1e-3f);

    auto* bullet = b->GetComponent<Bullet>();
    auto* box = b->GetComponent<BoxCollider2D>();
    // An off-centre box makes mirroring visible: the offset goes from -0.1 to 0.1 when flipped and
    // back again when unflipped.
    box->SetOffset({-0.1f, 0.0f});
    bullet->SetFlipBullet(true);
    // The bullet is still turned by 90 degrees, yet the vector is plain left: it holds the facing
    // before the spawn rotation is applied.
    EXPECT_EQ(bullet->vectorMove, (Vec2{-1.0f, 0.0f}));
    EXPECT_TRUE(b->GetComponent<SpriteShape>()->flipX);
    EXPECT_FLOAT_EQ(box->offset().x, 0.1f);
    bullet->SetFlipBullet(false);
    EXPECT_FLOAT_EQ(box->offset().x, -0.1f);
    EXPECT_FALSE(b->GetComponent<SpriteShape>()->flipX);
}

// The split comes 0.12 s into every flight, whichever way the last flight ended.
TEST_F(PlayerProjectiles, LPlusSplitsOnceEachFlightAndAPendingSplitDiesWithItsFlight) {
    GunConfig::LPlus_speedBullet = 0.0f;  // stays where it is put
    GameObject* shot = Spawn(Names::Templates::BulletLPlus, {0.0f, 0.0f});
    ASSERT_NE(shot, nullptr);
    auto* lplus = shot->GetComponent<BulletLPlus>();
    GameObject* flash = shot->FindChild("effectSplit");
    ASSERT_NE(flash, nullptr);

    // Frame 1 arms the delay; the halves appear between 0.12 s and one frame later.
    int frames = 0;
    // The cap of 30 frames ends the loop if no split ever comes; the checks after it then fail.
    while (Out(Names::Templates::BulletL) == 0 && frames < 30) {
        engine->Step();
        ++frames;
    }
    // The arming frame is not counted. 0.12 s is 7.2 frames, so the split falls due in the eighth
    // frame after arming: 8 / 60 = 0.133 s, within the one-frame tolerance.
    const float splitAfter = static_cast<float>(frames - 1) / 60.0f;
    EXPECT_NEAR(splitAfter, BulletLPlus::kSplitDelay, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(Out(Names::Templates::BulletL), 2);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_TRUE(shot->activeSelf()) << "the L Plus shot flies on";
    // Half a second more, several times the split delay, would expose a split that repeats.
    Steps(30);
    EXPECT_EQ(Out(Names::Templates::BulletL), 2) << "one split per flight";

    // Ended by a hit, not by leaving the screen: the next flight still splits.
    Thing("Enemy", {0.0f, 0.0f});
    Steps(2);
    ASSERT_FALSE(shot->activeSelf());
    // Going back to the pool must hide the flash and set spawBullet again, or the next flight
    // would start with a lit flash and no split left.
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_TRUE(lplus->spawBullet);
    // Also returns the two halves, so the next count starts from zero.
    engine->pools().DespawnAll(Names::Pools::ObjectPool);

    // The same instance is required for this to test reuse, and it keeps the lplus and shot
    // pointers valid. The new spot is 20 units from the enemy that ended the last flight.
    ASSERT_EQ(Spawn(Names::Templates::BulletLPlus, {20.0f, 0.0f}), shot);
    Steps(10);
    EXPECT_EQ(Out(Names::Templates::BulletL), 2);

    // Back in the pool 0.05 s into a flight: the split it had scheduled never comes, in this
    // flight or the next.
    engine->pools().DespawnAll(Names::Pools::ObjectPool);
    ASSERT_EQ(Spawn(Names::Templates::BulletLPlus, {40.0f, 0.0f}), shot);
    Steps(3);
    // Returned directly, with neither a hit nor a screen edge involved, while the split is armed
    // but not yet due.
    lplus->DespawBullet();
    // 20 frames are 0.33 s, well past the moment the cancelled split would have come.
    Steps(20);
    EXPECT_EQ(Out(Names::Templates::BulletL), 0);
    ASSERT_EQ(Spawn(Names::Templates::BulletLPlus, {60.0f, 0.0f}), shot);
    Steps(3);
    EXPECT_EQ(Out(Names::Templates::BulletL), 0) << "a new flight waits its own 0.12 s";
}

TEST_F(PlayerProjectiles, LPlusLeavingTheScreenGoesBackReArmedAndItsHalvesFollowItsFacing) {
    GameObject& cam = world().CreateObject("Main Camera");
    cam.AddComponent<Camera2D>().orthographicSize = 5.0f;
    // 30 units/s is half a unit per frame: 6 units after the 12 frames that include the split, and
    // 21 after 42, beyond the left edge.
    GunConfig::LPlus_speedBullet = 30.0f;
    GameObject* shot = Spawn(Names::Templates::BulletLPlus, {0.0f, 0.0f});
    // Turned before the first step, so the facing is already set when the halves are released.
    shot->GetComponent<BulletLPlus>()->SetFlipBullet(true);
    Steps(12);
    ASSERT_EQ(Out(Names::Templates::BulletL), 2);
    // The halves come back through no return value, so they are looked up by name. The active
    // check skips idle pool instances, which carry the same name.
    for (const auto& o : world().objects()) {
        if (o->activeInHierarchy() && o->name() == "Bullet L") {
            EXPECT_EQ(o->GetComponent<Bullet>()->vectorMove, (Vec2{-1.0f, 0.0f}));
            EXPECT_TRUE(o->GetComponent<SpriteShape>()->flipX);
        }
    }
    Steps(30);
    EXPECT_FALSE(shot->activeSelf()) << "off the left edge";
    EXPECT_TRUE(shot->GetComponent<BulletLPlus>()->spawBullet);
    EXPECT_FALSE(shot->FindChild("effectSplit")->activeSelf());
}

// Steering: s = r.y·d.x − r.x·d.y (negated flying left), angular velocity 750·s degrees/s.
TEST_F(PlayerProjectiles, RocketsTurnTowardTheirTargetAtSevenHundredFiftyDegreesPerUnitSignal) {
    // The signals fit r = (1, 0) and d as the unit vector from target to rocket. Target above: d =
    // (0, -1), so s = 0·0 − 1·(−1) = 1. Being 3 units away does not matter, as d is normalised.
    struct Case {
        const char* what;
        bool left;
        Vec2 target;  // relative to the rocket
        float signal;
    };
    const Case cases[] = {
        {"right, target above", false, {0.0f, 3.0f}, 1.0f},
        {"right, target below", false, {0.0f, -3.0f}, -1.0f},
        {"left, target above", true, {0.0f, 3.0f}, -1.0f},
        {"right, target dead ahead", false, {3.0f, 0.0f}, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 20.0f;
        GameObject& target = world().CreateObject("Target");
        target.transform().SetPosition(Vec2{x, 0.0f} + c.target);
        GameObject* r = Spawn(Names::Templates::BulletC, {x, 0.0f});
        auto* rocket = r->GetComponent<HomingMissile>();
        rocket->SetFlipBullet(c.left);
        // Rockets mirror through the sign of their x scale, where bullets flip the sprite.
        EXPECT_FLOAT_EQ(r->transform().localScale().x, c.left ? -1.0f : 1.0f) << c.what;
        // The target is set first, then the homing timer is started, and one step is enough for
        // the signal and both velocities to be set.
        rocket->SetTarget(&target);
        rocket->SetDelayDisableFollowTarget();
        engine->Step();
        EXPECT_NEAR(rocket->value, c.signal, 1e-4f) << c.what;
        EXPECT_NEAR(r->GetComponent<Rigidbody2D>()->angularVelocity(), 750.0f * c.signal, 0.05f) << c.what;
        EXPECT_NEAR(r->GetComponent<Rigidbody2D>()->velocity().x, (c.left ? -1.0f : 1.0f) * GunConfig::C_speedBullet,
                    1e-4f)
            << c.what;
        engine->pools().Despawn(*r);
    }
}

TEST_F(PlayerProjectiles, ARocketThatLosesItsTargetKeepsTurningByTenTimesItsLastSignal) {
    GameObject& target = world().CreateObject("Target");
    // Up and to the right at 45 degrees, so the signal starts positive and the rocket has not
    // finished turning after three frames.
    target.transform().SetPosition({2.0f, 2.0f});
    GameObject* r = Spawn(Names::Templates::BulletC, {0.0f, 0.0f});
    auto* rocket = r->GetComponent<HomingMissile>();
    auto* body = r->GetComponent<Rigidbody2D>();
    rocket->SetTarget(&target);
    rocket->SetDelayDisableFollowTarget();
    Steps(3);
    const float last = rocket->value;
    EXPECT_GT(last, 0.0f);
    EXPECT_GT(r->transform().rotation(), 0.0f) << "it turned up toward the target";

    // An inactive target counts as lost. The signal then freezes at its last value and the turn
    // rate uses a factor of 10 in place of 750.
    target.SetActive(false);
    engine->Step();
    EXPECT_FLOAT_EQ(rocket->value, last);
    EXPECT_NEAR(body->angularVelocity(), last * 10.0f, 1e-3f);

    // Homing also ends by itself three seconds after launch.
    target.SetActive(true);
    // These 180 frames alone are three seconds, on top of those already flown. The target is
    // active again, so only the timer can have ended the homing.
    Steps(180);
    EXPECT_FALSE(rocket->needFollow);
    EXPECT_NEAR(body->angularVelocity(), rocket->value * 10.0f, 1e-3f);
}

TEST_F(PlayerProjectiles, ACPlusRocketOnTheGroundBlastsOnceAndReleasesTwoSmallMissiles) {
    std::vector<std::pair<Vec2, float>> launches;
    // Launches are recorded and nothing is spawned, so no extra missile can disturb the hits
    // counted below.
    guns.spawnSmallRocket = [&](Vec2 at, float angle) { launches.push_back({at, angle}); };
    std::vector<std::string> sounds;
    level.playSound = [&](std::string_view clip) { sounds.emplace_back(clip); };
    GunConfig::CPlus_damageBullet = 40;
    GunConfig::CPlus_speedBullet = 0.0f;

    Thing("Ground", {0.0f, -0.5f}, {6.0f, 0.6f}, false);
    // The blast starts near (0, -0.1). This box's closest edge is about 0.9 away, inside 1.1; the
    // next one's closest corner, (1.2, 0.2), is about 1.24 away, outside.
    DamageProbe& near = Thing("Enemy", {1.0f, 0.0f}, {0.2f, 0.2f});
    DamageProbe& far = Thing("Enemy", {1.3f, 0.3f}, {0.2f, 0.2f});
    DamageProbe& boss = Thing("HealthBoneBoss", {-0.8f, 0.0f}, {0.2f, 0.2f});
    GameObject* r = Spawn(Names::Templates::BulletCPlus, {0.0f, -0.1f});
    auto* rocket = r->GetComponent<HomingMissile>();
    rocket->gunCUnlocked = true;
    Steps(2);

    ASSERT_FALSE(r->activeSelf());
    EXPECT_EQ(near.hits, (Hits{"TakeDamage 40"}));
    EXPECT_EQ(boss.hits, (Hits{"TakeDamage 40"})) << "rockets send boss boxes plain damage";
    EXPECT_TRUE(far.hits.empty()) << "outside the 1.1 blast";
    // The flag stays set after the blast, which keeps one flight from blasting twice.
    EXPECT_TRUE(rocket->isTakeDame);
    EXPECT_FLOAT_EQ(rocket->rangeTakeDamage, HomingMissile::kRocketBlastRadius);
    EXPECT_EQ(Out(Names::Templates::Explosion1), 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"cHit"}));
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_FLOAT_EQ(launches[0].second, 45.0f);
    EXPECT_FLOAT_EQ(launches[1].second, -45.0f);
    EXPECT_NEAR(launches[0].first.x, 0.1f * 1.0f, 1e-4f) << "from posSpawnSmallMissile";

    // A small missile from the same blast: half the C Plus damage, a 0.7 blast, no more missiles.
    GameObject* m = Spawn(Names::Templates::SmallMissile, {1.0f, 0.0f});
    auto* small = m->GetComponent<HomingMissile>();
    // Halves the configured damage, 40 to 20, and picks a target by itself; the choice is random,
    // so either damageable tag is accepted below.
    small->SetMoveSmallMisile();
    EXPECT_EQ(small->damage, 20);
    ASSERT_NE(small->Target(), nullptr) << "a random damageable collider within 6";
    EXPECT_TRUE(small->Target()->CompareTag("Enemy") || small->Target()->CompareTag("HealthBoneBoss"));
    // The missile sits on top of the near enemy, so it explodes at once whichever target it chose.
    // The far box is about 0.28 away, now inside the 0.7 blast.
    Steps(2);
    EXPECT_FALSE(m->activeSelf());
    EXPECT_EQ(small->damage, 20) << "its first start keeps the half damage";
    EXPECT_EQ(near.hits, (Hits{"TakeDamage 40", "TakeDamage 20"}));
    EXPECT_EQ(far.hits, (Hits{"TakeDamage 20"}));
    EXPECT_EQ(launches.size(), 2u);
}

TEST_F(PlayerProjectiles, GrenadeBlastHurtsByTagWithinItsRangeWithTheFractionDropped) {
    std::vector<std::string> sounds;
    level.playSound = [&](std::string_view clip) { sounds.emplace_back(clip); };
    // With a range of 1.5, this box's near edge at 1.25 is reached, while the next one's at 1.65
    // is not.
    DamageProbe& inside = Thing("Enemy", {1.35f, 0.0f}, {0.2f, 0.2f});
    DamageProbe& outside = Thing("Enemy", {1.75f, 0.0f}, {0.2f, 0.2f});
    DamageProbe& boss = Thing("HealthBoneBoss", {0.0f, 1.0f}, {0.2f, 0.2f});
    DamageProbe& player = Thing("HealPlayer", {-0.5f, 0.0f}, {0.2f, 0.2f});
    engine->Step();

    GameObject* g = Spawn(Names::Templates::Grenade, {0.0f, 0.0f});
    auto* bomb = g->GetComponent<Bomb>();
    EXPECT_FLOAT_EQ(bomb->rangeTakeDamage, 1.5f);
    // The message carries an integer, so 10.9 arrives as 10: cut off, not rounded to 11.
    bomb->damage = 10.9f;
    // Set by hand so that the check below proves the blast clears it.
    GameContext::isBomb = true;
    // Called directly, without a throw or a contact, so the blast is centred exactly on the spawn
    // point.
    bomb->Explode();

    EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(g->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_EQ(inside.hits, (Hits{"TakeDamage 10"}));
    EXPECT_TRUE(outside.hits.empty());
    // The grenade sends boss boxes their own message, unlike bullets and rockets, which send them
    // plain damage.
    EXPECT_EQ(boss.hits, (Hits{"TakeDamageBoss 10"}));
    EXPECT_TRUE(player.hits.empty());
    EXPECT_FALSE(GameContext::isBomb);
    EXPECT_EQ(sounds, (std::vector<std::string>{"grenadeHit"}));
}

TEST_F(PlayerProjectiles, AGrenadeFliesToThePlayersSideAndShowsTheBlastOfWhatItTouched) {
    // Each row gives the throwing side, the tag that is touched and the explosion expected for
    // that tag.
    struct Case {
        bool left;
        std::string_view tag;
        std::string_view blast;
    };
    const Case cases[] = {
        {true, "Ground", Names::Templates::Explosion3},
        {false, "Ground", Names::Templates::Explosion3},
        {false, "Enemy", Names::Templates::Explosion1},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Floors are 30 wide, so steps of 40 keep the floor of one case out of the next.
        x += 40.0f;
        // A wide floor, or an enemy standing on the right in the grenade's path.
        if (c.tag == "Ground") Thing("Ground", {x, -1.0f}, {30.0f, 0.4f}, false);
        else Thing("Enemy", {x + 2.5f, 0.5f}, {0.8f, 4.0f});
        // Puts away the previous case's explosion, so exactly one is expected to be out
        // afterwards.
        engine->pools().DespawnAll(Names::Pools::ObjectPool);
        GameObject* g = Spawn(Names::Templates::Grenade, {x, 0.0f});
        auto* bomb = g->GetComponent<Bomb>();
        // The side has to be set before the throw, which launches the grenade accordingly.
        bomb->playerIsLeft = c.left;
        bomb->ThrowBomb();
        int frames = 0;
        // At most 240 frames (4 s), so a grenade that touches nothing fails the test and does not
        // hang it.
        while (g->activeSelf() && frames < 240) {
            engine->Step();
            ++frames;
        }
        ASSERT_FALSE(g->activeSelf()) << c.tag;
        const float dx = g->transform().position().x - x;
        EXPECT_GT(c.left ? -dx : dx, 1.0f) << "left " << c.left;
        EXPECT_EQ(Out(c.blast), 1) << c.tag;
    }
    // A fresh instance (its first start launches it again) and the same instance reused fly the
    // same arc: pushed once each time, from rest. The used one is held far away meanwhile.
    engine->pools().DespawnAll(Names::Pools::ObjectPool);
    GameObject* held = Spawn(Names::Templates::Grenade, {1000.0f, 0.0f});
    Thing("Ground", {200.0f, -1.0f}, {30.0f, 0.4f}, false);
    float landed[2] = {};
    GameObject* thrown[2] = {};
    // Both throws share start point and side. The first ends with the grenade back in the pool,
    // and the second takes the same instance out again, as the pointer comparison confirms.
    for (int i = 0; i < 2; ++i) {
        GameObject* g = thrown[i] = Spawn(Names::Templates::Grenade, {200.0f, 0.0f});
        ASSERT_NE(g, held);
        g->GetComponent<Bomb>()->playerIsLeft = false;
        g->GetComponent<Bomb>()->ThrowBomb();
        for (int f = 0; f < 240 && g->activeSelf(); ++f) engine->Step();
        ASSERT_FALSE(g->activeSelf());
        landed[i] = g->transform().position().x;
    }
    EXPECT_EQ(thrown[0], thrown[1]);
    EXPECT_NEAR(landed[0], landed[1], 0.05f);
}

TEST_F(PlayerProjectiles, ThrowArcClampsAHighTargetAndSkipsANonFiniteFlight) {
    // Launch speed for an arc that rises 5 units under gravity 9.8: the square root of 98, about
    // 9.9 units/s.
    const float vy = std::sqrt(2.0f * 5.0f * 9.8f);
    struct Case {
        const char* what;
        Vec2 target;
        bool flies;
        float vx;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Level flight lasts 2 · 9.9 / 9.8 = 2.02 s, so 10 units need about 4.95 units/s. A target at
    // height 10 is treated as at the top, reached after 1.01 s, so 4 units need about 3.96.
    const Case cases[] = {
        {"level target", {10.0f, 0.0f}, true, 10.0f / (2.0f * vy / 9.8f)},
        {"target above the top", {4.0f, 10.0f}, true, 4.0f / (vy / 9.8f)},
        {"unreadable height", {4.0f, nan}, false, 0.0f},
        {"endless distance", {inf, 0.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        auto v = ThrowSimulation::LaunchVelocity({0.0f, 0.0f}, c.target);
        ASSERT_EQ(v.has_value(), c.flies) << c.what;
        // A refused throw has no velocity to compare.
        if (!v) continue;
        EXPECT_NEAR(v->y, vy, 1e-4f) << c.what;
        EXPECT_NEAR(v->x, c.vx, 1e-3f) << c.what;
    }

    // In the world: a second's wait, then the arc lands on the target; a broken throw stays put.
    GameObject& target = world().CreateObject("Landing");
    target.transform().SetPosition({10.0f, 0.0f});
    GameObject& rock = world().CreateObject("Rock");
    rock.AddComponent<ThrowSimulation>().Target = target.handle();
    GameObject& badTarget = world().CreateObject("Nowhere");
    badTarget.transform().SetPosition({4.0f, nan});
    GameObject& stuck = world().CreateObject("Stuck");
    stuck.transform().SetPosition({0.0f, 0.0f});
    stuck.AddComponent<ThrowSimulation>().Target = badTarget.handle();
    // One frame short of the one-second wait, so the rock must not have moved yet.
    Steps(59);
    EXPECT_EQ(rock.transform().position(), (Vec2{0.0f, 0.0f}));
    // 2.02 s is 121 frames; the extra step below completes the wait.
    const int flightFrames = static_cast<int>(std::lround(2.0f * vy / 9.8f * 60.0f));
    Steps(flightFrames + 1);
    // The rock moves about 0.08 sideways and 0.17 down per frame near landing, so the tolerances
    // allow for roughly two frames.
    EXPECT_NEAR(rock.transform().position().x, 10.0f, 0.2f);
    EXPECT_NEAR(rock.transform().position().y, 0.0f, 0.3f);
    EXPECT_EQ(stuck.transform().position(), (Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(Logged("no finite flight time"));
}

class FlameTest : public PlayerProjectiles {
protected:
    // The flame component sits on a child object, so it takes its position from the parent placed
    // here. The component is returned, and the world owns both objects.
    BoxBulletF& Flame(Vec2 at) {
        GameObject& flame = world().CreateObject("Flame");
        flame.transform().SetPosition(at);
        GameObject& box = world().CreateObject("BoxBulletF", &flame);
        return box.AddComponent<BoxBulletF>();
    }
};

TEST_F(FlameTest, TheFlameSpendsRoundsOfGunFOnlyWhileGunFIsInHand) {
    int spent = 0;
    level.minusBullet = [&](int n) { spent += n; };
    GameContext::currentGun = GameContext::GUN_F;
    BoxBulletF& flame = Flame({0.0f, 0.0f});
    engine->Step();
    EXPECT_EQ(spent, 1) << "one round at once";
    // One second in all. A round about every 0.2 s gives five or six, depending on how the last
    // one falls against the frame boundary.
    Steps(59);
    EXPECT_GE(spent, 5);
    EXPECT_LE(spent, 6);

    // Switched to gun S while the flame is still closing: S keeps its rounds.
    const int before = spent;
    // The flame itself is left open here, so only the check of the gun in hand can stop the
    // spending.
    GameContext::currentGun = GameContext::GUN_S;
    Steps(30);
    EXPECT_EQ(spent, before);

    GameContext::currentGun = GameContext::GUN_F;
    flame.isDisable = true;
    Steps(30);
    EXPECT_EQ(spent, before) << "a closing flame spends nothing";
    flame.isDisable = false;
    // The first frame after reopening spends a round immediately, with no fresh wait.
    engine->Step();
    EXPECT_EQ(spent, before + 1);
}

TEST_F(FlameTest, AWallCutsTheFlameAndWhatIsBehindItIsNotBurnt) {
    GunConfig::F_damageBullet = 6;
    // These boxes are 1.6 high so that several rays cross each one, which shows that damage counts
    // per target and not per ray.
    DamageProbe& before = Thing("Enemy", {1.0f, 0.0f}, {0.3f, 1.6f});
    DamageProbe& boss = Thing("HealthBoneBoss", {1.6f, 0.0f}, {0.3f, 1.6f});
    DamageProbe& behind = Thing("Enemy", {3.0f, 0.0f}, {0.3f, 1.6f});
    GameObject& wall = world().CreateObject("Wall");
    wall.SetTag("CanotJump");
    wall.transform().SetPosition({2.2f, 0.0f});
    wall.AddComponent<BoxCollider2D>(Vec2{0.2f, 4.0f});
    engine->Step();

    BoxBulletF& flame = Flame({0.0f, 0.0f});
    engine->Step();
    EXPECT_FALSE(flame.isGunFPlus());
    // The wall is 0.2 wide and centred at 2.2, so the ray stops at its near face, 2.1.
    EXPECT_NEAR(flame.FarEnd(1).x, 2.1f, 1e-3f);
    EXPECT_EQ(before.hits, (Hits{"TakeDamage 6"})) << "hit by three rays, burnt once a tick";
    EXPECT_EQ(boss.hits, (Hits{"TakeDamageBoss 6"}));
    EXPECT_TRUE(behind.hits.empty());
    Steps(12);
    EXPECT_EQ(before.hits.size(), 2u) << "the next tick 0.2 s later";

    // Without the wall the full flame reaches the far enemy.
    world().Destroy(wall);
    // Another 0.2 s brings the next tick. The ray now has its full length of 5, and the enemy at 3
    // is burnt for the first time.
    Steps(12);
    EXPECT_NEAR(flame.FarEnd(1).x, 5.0f, 1e-3f);
    EXPECT_EQ(behind.hits.size(), 1u);
}

TEST_F(FlameTest, AnUnlockedPlusFlameBurnsHarderAndReachesFarther) {
    // Stored before the flame is created, so it finds the unlock when it starts.
    StoreAccess::SetInt(PlayerPrefContext::GUN_F_PLUS_UNLOCK, PlayerPrefContext::GUN_PLUS_UNLOCK);
    GunConfig::FPlus_damageBullet = 9;
    GunConfig::FPlus_fireRate = 0.18f;
    // At 7 units this enemy lies beyond the plain flame's 5 and within the plus flame's 7.5, so a
    // hit proves the longer reach.
    DamageProbe& far = Thing("Enemy", {7.0f, 0.0f}, {0.3f, 0.3f});
    engine->Step();
    BoxBulletF& flame = Flame({0.0f, 0.0f});
    engine->Step();
    EXPECT_TRUE(flame.isGunFPlus());
    EXPECT_FLOAT_EQ(flame.takeDamageRate, 0.18f);
    EXPECT_NEAR(flame.FarEnd(0).x, 7.5f, 1e-3f);
    EXPECT_NEAR(flame.FarEnd(0).y, 0.82f, 1e-3f);
    EXPECT_EQ(far.hits, (Hits{"TakeDamage 9"}));
}

}  // namespace
}  // namespace sv
