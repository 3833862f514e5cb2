// Beam lasers, bullet patterns and the prize wheel, each in a small scene built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/BulletPatternEmitter.h"
#include "platform/ComponentTypes.h"
#include "platform/EffectComponents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineLaser.h"
#include "platform/Log.h"
#include "platform/PatternBullet.h"
#include "platform/PrizeWheel.h"
#include "platform/UIEventSystem.h"

namespace sv {
namespace {

// Exercises lasers, bullet emitters and prize wheels through a real engine, with scenes made of a
// few objects. The shared fixture registers the component types, quiets the log and advances the
// world by whole frames. Listeners, a stand-alone spawner and a win callback write what happened
// into vectors, which the tests compare with worked-out results. Settings are made before the
// step, Play or Spin that uses them, and recorded results are cleared where a later part needs a
// fresh count.
constexpr int kWallLayer = 8;
constexpr int kEnemyLayer = 9;

Engine::Options TestOptions() {
    Engine::Options o;
    o.dataDir = "";
    // The shipped resources are needed by the test that loads pattern files by name.
    o.resourcesDir = STORMVALE_RESOURCES;
    return o;
}

class EffectsFixture : public ::testing::Test {
protected:
    // Types are registered before any scene is built, so a template can name a component such as
    // CircleCollider2D in its JSON. The log history is emptied so that a search of it finds lines
    // from the current test and not from an earlier one.
    EffectsFixture() : engine(TestOptions()) {
        Physics2D::RegisterComponentTypes(ComponentTypes::Global());
        RegisterEffectComponents(ComponentTypes::Global());
        Log::SetStderrEnabled(false);
        Log::ClearHistory();
    }
    ~EffectsFixture() override { Log::SetStderrEnabled(true); }

    World& world() { return engine.world(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // The size is the full width and height, centred on the position. A box at x = 3 with width 1
    // therefore has its near face at 2.5, which is the beam length the laser tests expect.
    GameObject& Box(const char* name, Vec2 at, Vec2 size, int layer) {
        GameObject& o = world().CreateObject(name);
        o.SetTag(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider2D>(size);
        return o;
    }

    Engine engine;
};

// ---------------------------------------------------------------- line laser

class LineLaserTest : public EffectsFixture {};

//   Boss[laser]  hitbox        Wall         Enemy
//   x=0 ------>  x=1 (own)     x=3 (layer 8) x=6 (layer 9)
TEST_F(LineLaserTest, LaserStopsOnTheFirstColliderOfItsLayersAndPassesItsOwnBody) {
    GameObject& boss = world().CreateObject("Boss");
    GameObject& hitbox = world().CreateObject("Hitbox", &boss);
    hitbox.SetLayer(kEnemyLayer);
    // The second vector is the offset, so the hit box spans x from 0.75 to 1.25, right in front of
    // the gun. It sits on the enemy layer, so the enemy mask alone would not let the beam past it.
    hitbox.AddComponent<BoxCollider2D>(Vec2{0.5f, 2.0f}, Vec2{1.0f, 0.0f});
    GameObject& gun = world().CreateObject("Gun", &boss);
    auto& laser = gun.AddComponent<LineLaser>();
    laser.maxLength = 10.0f;
    Box("Wall", {3.0f, 0.0f}, {1.0f, 4.0f}, kWallLayer);
    Box("Enemy", {6.0f, 0.0f}, {1.0f, 1.0f}, kEnemyLayer);

    struct Case {
        LayerMask mask;
        const char* expected;  // nullptr: the beam runs its full length
        float length;
    };
    // Lengths are measured to the near face: 3 - 0.5 = 2.5 for the wall and 6 - 0.5 = 5.5 for the
    // enemy. Layer 3 holds nothing here, so that beam runs its full 10.
    const Case cases[] = {
        {kAllLayers, "Wall", 2.5f},
        {LayerBit(kEnemyLayer), "Enemy", 5.5f},
        {LayerBit(kWallLayer) | LayerBit(kEnemyLayer), "Wall", 2.5f},
        {LayerBit(3), nullptr, 10.0f},
    };
    for (const Case& c : cases) {
        laser.layerMask = c.mask;
        // A frame may pass without a fixed step, so two frames are given for a cast with the new
        // mask.
        Steps(2);
        Collider2D* hit = laser.HitCollider(0);
        if (c.expected) {
            ASSERT_NE(hit, nullptr) << c.expected;
            EXPECT_EQ(hit->gameObject().name(), c.expected);
            EXPECT_NEAR(laser.beam(0).point.x, c.length, 1e-3f) << c.expected;
            EXPECT_NEAR(laser.beam(0).normal.x, -1.0f, 1e-3f);
        } else {
            EXPECT_EQ(hit, nullptr);
        }
        EXPECT_NEAR(laser.beam(0).length, c.length, 1e-3f);
    }

    // Without the owner rule the boss's own hit box would take the beam.
    laser.layerMask = kAllLayers;
    laser.ignoreOwner = false;
    Steps(1);
    ASSERT_NE(laser.HitCollider(0), nullptr);
    EXPECT_EQ(laser.HitCollider(0)->gameObject().name(), "Hitbox");
}

TEST_F(LineLaserTest, LaserReportsEveryStepAndTellsWhenItsTargetChanges) {
    GameObject& gun = world().CreateObject("Gun");
    auto& laser = gun.AddComponent<LineLaser>();
    laser.maxLength = 12.0f;
    GameObject& enemy = Box("Enemy", {4.0f, 0.0f}, {1.0f, 1.0f}, kEnemyLayer);
    GameObject& wall = Box("Wall", {8.0f, 0.0f}, {1.0f, 4.0f}, kWallLayer);

    // The journal keeps the order of changes of target, while the map counts the hits reported in
    // between. Together they tell a steady beam from one that keeps re-entering the same collider.
    std::vector<std::string> journal;
    std::map<std::string, int> hits;
    laser.AddEnterListener([&](int beam, Collider2D& c, Vec2) {
        journal.push_back("enter " + std::to_string(beam) + " " + c.gameObject().name());
    });
    // The collider comes as a pointer because it may already be destroyed when the exit is
    // reported; null is written as "(gone)".
    laser.AddExitListener([&](int beam, Collider2D* c) {
        journal.push_back("exit " + std::to_string(beam) + " " + (c ? c->gameObject().name() : "(gone)"));
    });
    laser.AddHitListener([&](int, Collider2D& c, Vec2) { ++hits[c.gameObject().name()]; });
    // A listener may take itself off while it runs.
    int onceHits = 0;
    // The id is declared ahead of the lambda, which captures it by reference. By the time the
    // listener runs, it holds the value AddHitListener returned.
    LineLaser::ListenerId once = 0;
    once = laser.AddHitListener([&](int, Collider2D&, Vec2) {
        ++onceHits;
        laser.RemoveListener(once);
    });

    Steps(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 0 Enemy"}));
    EXPECT_GE(hits["Enemy"], 9);  // once per fixed step while it is in the beam
    EXPECT_LE(hits["Enemy"], 10);
    EXPECT_EQ(onceHits, 1);

    // At y = 5 the enemy spans 4.5 to 5.5, clear of the beam at y = 0. The wall behind it is 4
    // high and takes the beam, and the old target's exit must come before the new one's enter.
    enemy.transform().SetPosition({4.0f, 5.0f});
    Steps(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 0 Enemy", "exit 0 Enemy", "enter 0 Wall"}));
    int enemyHits = hits["Enemy"];
    Steps(5);
    EXPECT_EQ(hits["Enemy"], enemyHits);
    EXPECT_GE(hits["Wall"], 5);

    // A collider that goes away ends the hit, and a switched-off laser reports nothing.
    world().Destroy(wall);
    Steps(2);
    EXPECT_EQ(journal.back(), "exit 0 (gone)");
    EXPECT_EQ(laser.HitCollider(0), nullptr);
    EXPECT_NEAR(laser.beam(0).length, 12.0f, 1e-3f);

    enemy.transform().SetPosition({4.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(journal.back(), "enter 0 Enemy");
    // The exit is expected straight from TurnOff, with no step in between.
    laser.TurnOff();
    EXPECT_EQ(journal.back(), "exit 0 Enemy");
    int total = hits["Enemy"];
    Steps(5);
    EXPECT_EQ(hits["Enemy"], total);
}

// A beam's reach is known only once it has been cast: before that (a laser just switched on) it
// shows nothing, rather than flashing its full length through the wall for a frame.
TEST_F(LineLaserTest, ABeamShowsOnlyOnceCastAndThenOnlyUpToWhatStopsIt) {
    Box("Wall", {3.0f, 0.0f}, {1.0f, 4.0f}, kWallLayer);
    GameObject& gun = world().CreateObject("Gun");
    // The gun is inactive while the laser is added, so its first switch-on happens inside the
    // loop, where it can be measured.
    gun.SetActive(false);
    auto& laser = gun.AddComponent<LineLaser>();
    laser.maxLength = 10.0f;
    // The gun stands at x = 0, so the right edge of the bounds is the reach. An uncast beam gives
    // 0; a cast one gives the wall's face at 2.5 plus the beam's width as a margin.
    auto reach = [&laser] {
        Vec2 min, max;
        laser.WorldBounds(min, max);
        return max.x;
    };
    // The second round matters because the laser has already been cast: switching it off and on
    // must drop the old reach of 2.5 until the next cast.
    for (const char* how : {"enabled", "switched on again"}) {
        if (std::string(how) == "enabled") {
            gun.SetActive(true);
        } else {
            laser.TurnOff();
            laser.TurnOn();
        }
        EXPECT_FLOAT_EQ(reach(), 0.0f) << how;
        Steps(2);
        EXPECT_NEAR(reach(), 2.5f + laser.width, 1e-3f) << how;
    }
}

TEST_F(LineLaserTest, LaserBeamsFollowMirroringAndSweepTowardATargetAngle) {
    GameObject& gun = world().CreateObject("Gun");
    auto& laser = gun.AddComponent<LineLaser>();
    laser.maxLength = 10.0f;
    // A beam is an angle in degrees and a start offset. Mirroring turns the x part of its
    // direction around, so 30 degrees gives -cos 30, about -0.866, while the offset's height of 1
    // stays.
    laser.beams = {{0.0f, {}}, {30.0f, {0.0f, 1.0f}}};
    Box("Left", {-5.0f, 0.0f}, {1.0f, 1.0f}, kEnemyLayer);
    Box("Up", {0.0f, 6.0f}, {10.0f, 1.0f}, kWallLayer);

    gun.transform().SetLocalScale({-1.0f, 1.0f});  // facing left: the straight beam meets "Left"
    Steps(2);
    ASSERT_NE(laser.HitCollider(0), nullptr);
    EXPECT_EQ(laser.HitCollider(0)->gameObject().name(), "Left");
    EXPECT_NEAR(laser.beam(1).direction.x, -std::cos(30.0f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(laser.beam(1).start.y, 1.0f, 1e-4f);

    // Sweeping up at 90°/s reaches straight up in one second and stays there.
    gun.transform().SetLocalScale({1.0f, 1.0f});
    // With the list empty the laser still has beam 0, which follows the current angle.
    laser.beams.clear();
    laser.turnSpeed = 90.0f;
    laser.SetTargetAngle(90.0f);
    // Half a second at 90 degrees a second gives 45. At that angle the beam reaches y = 5.5 at x =
    // 5.5, just outside "Up", whose edge is at x = 5.
    Steps(30);
    EXPECT_NEAR(laser.CurrentAngle(), 45.0f, 2.0f);
    EXPECT_EQ(laser.HitCollider(0), nullptr);
    // Seventy frames would turn it 105 degrees, so an exact 90 shows that the sweep stops at its
    // target.
    Steps(40);
    EXPECT_NEAR(laser.CurrentAngle(), 90.0f, 1e-3f);
    ASSERT_NE(laser.HitCollider(0), nullptr);
    EXPECT_EQ(laser.HitCollider(0)->gameObject().name(), "Up");
}

// ---------------------------------------------------------------- bullet patterns

struct Shot {
    Vec2 position;
    // Degrees, counter-clockwise from the positive x axis.
    float angle;
    float speed;
};

class PatternEmitterTest : public EffectsFixture {
protected:
    // Makes an emitter that waits for Play. Automatic play is turned off before the first step,
    // and the spawner records the shot and returns null, so no bullet object is created and a test
    // sees just the numbers.
    BulletPatternEmitter& MakeEmitter(Vec2 at = {}) {
        GameObject& o = world().CreateObject("Emitter");
        o.transform().SetPosition(at);
        auto& e = o.AddComponent<BulletPatternEmitter>();
        e.playOnEnable = false;
        e.SetSpawner([this](Vec2 p, float a, float s) -> GameObject* {
            shots.push_back({p, a, s});
            return nullptr;
        });
        return e;
    }
    std::vector<float> Angles() const {
        std::vector<float> out;
        for (const Shot& s : shots) out.push_back(s.angle);
        return out;
    }
    std::vector<Shot> shots;
};

void ExpectAngles(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& label) {
    // A size mismatch leaves this helper before the loop could index past the shorter list. It
    // does not end the calling test.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << label << " #" << i;
}

TEST_F(PatternEmitterTest, EachKindFiresItsAnglesOnTheFirstShot) {
    GameObject& player = world().CreateObject("Player");
    player.SetTag("Player");
    player.transform().SetPosition({-3.0f, 3.0f});  // up and to the left: 135°

    struct Case {
        const char* label;
        BulletPatternEmitter::Pattern pattern;
        float rotation;
        Vec2 scale;
        std::vector<float> expected;
    };
    auto make = [](const char* kind, int count, float arc, float startAngle) {
        BulletPatternEmitter::Pattern p;
        p.kind = kind;
        p.count = count;
        p.arc = arc;
        p.startAngle = startAngle;
        return p;
    };
    // A radial kind divides 360 by the count, so 8 gives steps of 45. A spread puts its bullets
    // from edge to edge of the arc: 5 over 60 are 15 apart, and a single one goes to the centre.
    // Mirroring takes each angle from 180, so 20, 30, 40 become 160, 150, 140.
    const Case cases[] = {
        {"radial of 8", make("radial", 8, 0.0f, 0.0f), 0.0f, {1, 1}, {0, 45, 90, 135, 180, 225, 270, 315}},
        {"radial of 3 turned", make("radial", 3, 0.0f, 0.0f), 30.0f, {1, 1}, {30, 150, 270}},
        {"spread centred on the emitter's aim", make("spread", 5, 60.0f, 0.0f), 90.0f, {1, 1}, {60, 75, 90, 105, 120}},
        {"spread of one", make("spread", 1, 60.0f, 10.0f), 0.0f, {1, 1}, {10}},
        {"mirrored spread", make("spread", 3, 20.0f, 30.0f), 0.0f, {-1, 1}, {160, 150, 140}},
        {"aimed at the player", make("aimed", 1, 0.0f, 0.0f), 0.0f, {1, 1}, {135}},
        {"aimed fan", make("aimed", 3, 20.0f, 0.0f), 0.0f, {1, 1}, {125, 135, 145}},
    };
    for (const Case& c : cases) {
        shots.clear();
        BulletPatternEmitter& e = MakeEmitter();
        e.targetTag = "Player";
        e.gameObject().transform().SetRotation(c.rotation);
        e.gameObject().transform().SetLocalScale(c.scale);
        e.pattern = c.pattern;
        e.Play();
        // The first shot is due at once, so advancing by zero time fires it and nothing further.
        e.Advance(0.0f);
        ExpectAngles(Angles(), c.expected, c.label);
        for (const Shot& s : shots) EXPECT_FLOAT_EQ(s.speed, c.pattern.speed) << c.label;
        world().Destroy(e.gameObject());
    }
}

TEST_F(PatternEmitterTest, SpiralTurnsByItsStepAndBurstsKeepTheirTiming) {
    BulletPatternEmitter& e = MakeEmitter();
    e.pattern.kind = "spiral";
    e.pattern.count = 2;
    e.pattern.rate = 10.0f;
    e.pattern.angleStep = 15.0f;
    e.Play();
    // Two bullets are 180 apart, and each shot is turned 15 further than the last. The turn moves
    // on after firing, so after shots at 0, 15 and 30 it reads 45.
    for (int i = 0; i < 3; ++i) e.Advance(i == 0 ? 0.0f : 0.1f);
    ExpectAngles(Angles(), {0, 180, 15, 195, 30, 210}, "spiral");
    EXPECT_FLOAT_EQ(e.currentTurn(), 45.0f);

    // Two bursts of three shots at 10 a second with a second's pause: shots at
    // 0, 0.1, 0.2, then 1.2, 1.3, 1.4, then finished.
    shots.clear();
    // A fresh pattern drops the spiral's count and angle step, which would otherwise carry over.
    e.pattern = {};
    e.pattern.kind = "radial";
    e.pattern.rate = 10.0f;
    e.pattern.shotsPerBurst = 3;
    e.pattern.burstPause = 1.0f;
    e.pattern.bursts = 2;
    int finished = 0;
    e.onFinished = [&finished] { ++finished; };
    e.Play();
    std::vector<int> shotsByTenth;
    for (int tenth = 0; tenth <= 16; ++tenth) {
        e.Advance(tenth == 0 ? 0.0f : 0.1f);
        shotsByTenth.push_back(e.shotsFired());
    }
    // The pause runs from the last shot of the burst: 0.2 + 1.0 = 1.2, so the count stays at 3 up
    // to index 11 and rises at index 12. Play has restarted the count, and the end is reported one
    // time.
    EXPECT_EQ(shotsByTenth, (std::vector<int>{1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 6, 6, 6}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(PatternEmitterTest, PooledBulletsFlyOnAfterTheEmitterStopsAndReturnAtTheEndOfTheirLife) {
    std::string error;
    ASSERT_TRUE(engine.templates().Add(
        "Bullet", R"({"name":"Bullet","components":[{"type":"CircleCollider2D","settings":{"radius":0.1,"isTrigger":true}}]})",
        error))
        << error;
    GameObject& o = world().CreateObject("Drone");
    o.transform().SetPosition({1.0f, 2.0f});
    // Automatic play is left on here, unlike in MakeEmitter, so the settings below must be in
    // place before the first step.
    auto& e = o.AddComponent<BulletPatternEmitter>();
    e.templateName = "Bullet";
    e.pattern.kind = "radial";
    e.pattern.count = 4;
    e.pattern.rate = 1.0f;
    e.pattern.bursts = 1;
    e.pattern.speed = 3.0f;
    e.pattern.lifetime = 1.0f;

    Steps(1);  // played on enable, first shot in the first update
    EXPECT_EQ(engine.pools().CountSpawned("ObjectPool", "Bullet"), 4);
    // Switching off the emitter's object must not take its bullets along; they move by themselves
    // from here on.
    o.SetActive(false);
    Steps(30);  // half a second more at 3 units a second
    std::vector<GameObject*> flying;
    // The pool can hold inactive bullets, so those still in flight are picked out by being active.
    for (const auto& obj : world().objects()) {
        if (obj->name() == "Bullet" && obj->activeInHierarchy()) flying.push_back(obj.get());
    }
    ASSERT_EQ(flying.size(), 4u);
    for (GameObject* b : flying) {
        // The template lists just a collider, so the flight component found here was added when
        // the bullet was fired.
        auto* flight = b->GetComponent<PatternBullet>();
        ASSERT_NE(flight, nullptr);
        // The distance must equal speed times age. One frame at speed 3 is 0.05 units, so the
        // tolerance allows for about one frame.
        EXPECT_NEAR(Vec2::Distance(b->transform().position(), {1.0f, 2.0f}), 3.0f * flight->age(), 0.06f);
        EXPECT_NEAR(flight->age(), 0.5f, 0.02f);
    }
    // That makes 66 frames since the start, beyond the one-second life of 60 frames, and the
    // spawned count falls back to 0.
    Steps(35);
    EXPECT_EQ(engine.pools().CountSpawned("ObjectPool", "Bullet"), 0);
}

TEST_F(PatternEmitterTest, ShippedPatternFilesLoadAndBadOnesAreRefused) {
    struct Shipped {
        const char* name;
        const char* kind;
        int count;
    };
    for (const Shipped& s : {Shipped{"ring12", "radial", 12}, Shipped{"spread5", "spread", 5},
                             Shipped{"spiral", "spiral", 4}, Shipped{"aimed3", "aimed", 3}}) {
        BulletPatternEmitter& e = MakeEmitter();
        ASSERT_TRUE(e.LoadPattern(s.name)) << s.name;
        EXPECT_EQ(e.pattern.kind, s.kind);
        EXPECT_EQ(e.pattern.count, s.count);
    }

    struct Bad {
        const char* text;
        const char* mentions;
    };
    // A misspelt key is refused by name rather than ignored, as are a kind that does not exist and
    // a count that is not a number.
    const Bad bad[] = {
        {R"({"kind":"radial","cuont":12})", "cuont"},
        {R"({"kind":"circle"})", "unknown kind"},
        {R"({"kind":"radial","count":"many"})", "count"},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(BulletPatternEmitter::ReadPattern(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
    }

    // A missing or escaping name leaves the pattern as it was.
    BulletPatternEmitter& e = MakeEmitter();
    e.pattern.count = 7;
    EXPECT_FALSE(e.LoadPattern("nope"));
    EXPECT_FALSE(e.LoadPattern("../Data/guns"));
    EXPECT_EQ(e.pattern.count, 7);
}

// ---------------------------------------------------------------- prize wheel

class PrizeWheelTest : public EffectsFixture {
protected:
    // Builds a wheel with one slot per weight. At the moment of a win the callback stores both the
    // slot reported and the slot under the pointer, so the two lists can be compared entry by
    // entry. Wheels made in the same test share these lists.
    PrizeWheel& MakeWheel(std::vector<float> weights) {
        GameObject& o = world().CreateObject("Wheel");
        o.transform().SetPosition({960.0f, 540.0f});
        auto& w = o.AddComponent<PrizeWheel>();
        for (std::size_t i = 0; i < weights.size(); ++i) w.slots.push_back({"x" + std::to_string(i), weights[i]});
        w.onWon = [this, &w](int slot) {
            won.push_back(slot);
            pointerAtWin.push_back(w.SlotUnderPointer());
        };
        return w;
    }
    std::vector<int> won;
    std::vector<int> pointerAtWin;
};

TEST_F(PrizeWheelTest, WinsFollowTheWeightsAndAZeroWeightNeverWins) {
    // The usable weights add up to 10, so weight 3 should win 30 percent of spins. Negative and
    // NaN weights count as zero and must not spoil that total.
    PrizeWheel& wheel = MakeWheel({1.0f, 2.0f, 3.0f, 0.0f, 4.0f, -2.0f, std::nanf("")});
    // With no duration a spin is over after one step, which makes thousands of them practical.
    wheel.spinDuration = 0.0f;
    Random::Active().Seed(20240611);
    constexpr int kSpins = 4000;
    for (int i = 0; i < kSpins; ++i) {
        ASSERT_TRUE(wheel.Spin());
        Steps(1);
    }
    ASSERT_EQ(won.size(), static_cast<std::size_t>(kSpins));
    EXPECT_EQ(won, pointerAtWin);
    std::vector<int> counts(7, 0);
    for (int w : won) ++counts[static_cast<std::size_t>(w)];
    const double expected[] = {0.1, 0.2, 0.3, 0.0, 0.4, 0.0, 0.0};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // About five standard deviations at 4000 spins: loose, and the seed makes it repeatable.
        EXPECT_NEAR(counts[i] / static_cast<double>(kSpins), expected[i], 0.04) << "slot " << i;
        // The tolerance alone would let 0.04 x 4000 = 160 wins through, so slots without weight
        // are also held to exactly none.
        if (expected[i] == 0.0) {
            EXPECT_EQ(counts[i], 0) << "slot " << i;
        }
    }
}

TEST_F(PrizeWheelTest, ASpinDeceleratesOnRealTimeAndStopsWithThePointerOnTheWonSlot) {
    PrizeWheel& wheel = MakeWheel({1, 1, 1, 1, 1, 1, 1, 1});
    wheel.spinDuration = 3.0f;
    world().SetTimeScale(0.0f);  // the wheel turns in a paused game
    Random::Active().Seed(7);
    ASSERT_TRUE(wheel.Spin());
    // The winner is drawn when the spin starts; the turning then has to end on it.
    const int chosen = wheel.wonSlot();
    EXPECT_FALSE(wheel.Spin());  // not while it turns

    std::vector<float> turned;  // degrees per half second
    float last = wheel.rotation();
    int frames = 0;
    // The limit keeps a wheel that fails to stop from hanging the test.
    while (wheel.IsSpinning() && frames < 400) {
        Steps(1);
        ++frames;
        if (frames % 30 == 0) {
            // Rotation falls as the wheel turns clockwise, so the difference is positive.
            turned.push_back(last - wheel.rotation());
            last = wheel.rotation();
        }
    }
    // Three seconds at 60 frames a second, even with the time scale at 0.
    EXPECT_EQ(frames, 180);
    ASSERT_EQ(won, std::vector<int>{chosen});
    EXPECT_EQ(pointerAtWin, std::vector<int>{chosen});
    EXPECT_EQ(wheel.SlotUnderPointer(), chosen);
    ASSERT_GE(turned.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_LT(turned[i], turned[i - 1]) << "half second " << i;
    EXPECT_GT(turned[0], 0.0f);  // clockwise
    Steps(30);
    EXPECT_EQ(won.size(), 1u);  // reported once
}

TEST_F(PrizeWheelTest, AllowOneSpinRefusesASecondSpinUntilReset) {
    PrizeWheel& wheel = MakeWheel({1, 1, 1});
    wheel.spinDuration = 0.1f;
    wheel.allowOneSpin = true;
    ASSERT_TRUE(wheel.Spin());
    // The spin lasts 0.1 s, or 6 frames, so 10 are enough to finish it.
    Steps(10);
    ASSERT_FALSE(wheel.IsSpinning());
    EXPECT_FALSE(wheel.CanSpin());
    EXPECT_FALSE(wheel.Spin());
    EXPECT_EQ(won.size(), 1u);
    wheel.ResetSpin();
    EXPECT_TRUE(wheel.Spin());
    Steps(10);
    EXPECT_EQ(won.size(), 2u);

    // A wheel that waits for its allowance, spun by a tap.
    PrizeWheel& locked = MakeWheel({1, 1});
    locked.allowOneSpin = true;
    locked.spinAllowedAtStart = false;
    locked.spinDuration = 0.0f;
    locked.sortingOrder = 5;  // above the first wheel, which sits in the same place
    // Press and release fall in separate frames, and BeginFrame after each step ends that frame's
    // input before the next touch.
    auto tap = [this] {
        engine.input().TouchDown(1, {960.0f, 540.0f});
        Steps(1);
        engine.input().BeginFrame();
        engine.input().TouchUp(1, {960.0f, 540.0f});
        Steps(1);
        engine.input().BeginFrame();
    };
    // Both wheels cover this point, so this makes sure the taps below reach the locked one.
    ASSERT_EQ(engine.ui().ButtonAt({960.0f, 540.0f}), &locked);
    won.clear();
    tap();
    EXPECT_TRUE(won.empty());
    // This grants a single spin. The next tap uses it up, and the tap after that must add no win.
    locked.AllowOneSpin();
    tap();
    Steps(1);
    EXPECT_EQ(won.size(), 1u);
    tap();
    Steps(1);
    EXPECT_EQ(won.size(), 1u);
}

TEST_F(PrizeWheelTest, AWheelWithNothingToWinRefusesWithALogLine) {
    // No weight is above zero, so there is nothing to draw from. Refusing leaves the wheel still
    // and calls no win callback, which is why the list checked at the end holds just the 20 later
    // wins.
    PrizeWheel& wheel = MakeWheel({0.0f, 0.0f, -1.0f});
    EXPECT_FALSE(wheel.Spin());
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_TRUE(Log::HistoryContains("spin refused"));
    PrizeWheel& empty = MakeWheel({});
    EXPECT_FALSE(empty.Spin());

    // Weights can change between spins; the one left is the only winner.
    wheel.SetWeight(1, 2.0f);
    wheel.spinDuration = 0.0f;
    // Slot 1 now holds the whole total, so all 20 draws must give it, whatever the random numbers
    // are.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(wheel.Spin());
        Steps(1);
    }
    EXPECT_EQ(won, std::vector<int>(20, 1));
}

}  // namespace
}  // namespace sv
