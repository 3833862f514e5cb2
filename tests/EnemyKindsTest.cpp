// The pooled walkers and gunners and the melee enemy, spawned from their shipped templates and
// pools onto a floor whose top is y = 0, against a stand-in player:
//
//        player          gunner / walker / Death
//          |                    |
//   =========================================== floor (y = 0)
//
// Time only moves through the engine's fixed steps.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "core/GameUtil.h"
#include "enemies/DamageEnemy.h"
#include "enemies/Death.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyShooter1.h"
#include "enemies/PuppetAnimEnemyDeath.h"
#include "enemies/PuppetAnimationEnemy.h"
#include "platform/Collider2D.h"
#include "platform/PuppetAnimation.h"
#include "player/Bullet.h"

namespace sv::enemytest {
namespace {

using Names = CombatNames;

// Collects the animation and event names a skeleton wrapper's settings give.
class NameCollector : public FieldVisitor {
public:
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, std::int64_t&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, bool&) override {}
    // Looks at the field name, not the value: rfind from position 0 matches just a prefix, so a
    // field whose name starts with "event" goes to the events and the rest count as animations.
    // Empty strings are skipped because a blank setting names nothing the rig could be checked
    // for.
    void Field(std::string_view name, std::string& value) override {
        if (value.empty()) return;
        if (name.rfind("event", 0) == 0) events.emplace_back(name, value);
        else animations.emplace_back(name, value);
    }
    void Field(std::string_view, Vec2&) override {}
    void Field(std::string_view, Color&) override {}
    void Object(std::string_view, const std::function<void(FieldVisitor&)>&) override {}
    void List(std::string_view, ListAccess&) override {}
    bool IsReading() const override { return false; }

    // Each pair is the field name, then its value; the field name is kept so a failure can say
    // which setting names something the rig lacks.
    std::vector<std::pair<std::string, std::string>> animations, events;
};

class EnemyKinds : public EnemyScene {
protected:
    // Registers templates that hold nothing but a name, for example {"name": "Coin"}, which is
    // enough for counting drops by template name. An ASSERT here ends this helper, not the test
    // that called it.
    void AddCoinTemplates() {
        for (const char* name : {"Coin", "CoinLeft", "CoinRight"}) {
            std::string error;
            ASSERT_TRUE(engine->templates().Add(name, std::string(R"({"name": ")") + name + R"("})", error)) << error;
        }
    }
    // Facing and activity are set straight after the spawn, before the test's next Step, so the
    // first frame already runs with them. The null check is an EXPECT because ASSERT needs a
    // function that returns void.
    Enemy1& Walker(Vec2 at, bool faceLeft, bool active = true) {
        GameObject* o = SpawnEnemy(Names::Templates::EnemySpider, at);
        EXPECT_NE(o, nullptr);
        auto& w = *o->GetComponent<Enemy1>();
        w.SetDirectionEnemy(faceLeft);
        w.isActive = active;
        return w;
    }
    EnemyShooter1& Gunner(Vec2 at, bool faceLeft, bool active = true) {
        GameObject* o = SpawnEnemy(Names::Templates::EnemyShooter1, at);
        EXPECT_NE(o, nullptr);
        auto& g = *o->GetComponent<EnemyShooter1>();
        g.SetDirectionEnemy(faceLeft);
        g.isActive = active;
        // An inactive gunner has to stand, so its speed is cleared as well. The walker helper
        // leaves the speed alone, since an inactive walker still patrols.
        if (!active) g.normalizedHorizontalSpeed = 0.0f;
        return g;
    }
    Death& Melee(Vec2 at) {
        GameObject* o = SpawnEnemy(Names::Templates::Death, at);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<Death>();
    }
    // Index 1 is where the gunner's shoot animation shows up, so comparing this name before and
    // after a call tells whether an aim started a shot.
    static const std::string& ActionOf(const PuppetAnimation& p) { return p.CurrentAnimation(1); }
};

bool RigHas(const PuppetRig& rig, const std::string& animation) {
    for (const PuppetClip& c : rig.animations) {
        if (c.name == animation) return true;
    }
    return false;
}

// Searches the events of every clip, so an event passes even if it sits in a different clip from
// the one the wrapper plays; the check is that the name exists somewhere in the rig.
bool RigFires(const PuppetRig& rig, const std::string& event) {
    for (const PuppetClip& c : rig.animations) {
        for (const PuppetEventKey& e : c.events) {
            if (e.name == event) return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ templates and rigs

TEST_F(EnemyKinds, EveryPooledEnemySpawnsAndItsRigHasEveryAnimationAndEventItsTemplateNames) {
    Floor();
    Player(-30.0f);
    for (std::string_view name : {Names::Templates::EnemySpider, Names::Templates::EnemySpiderCave,
                                  Names::Templates::EnemyShooter1, Names::Templates::EnemyShooter2,
                                  Names::Templates::Death}) {
        // Counted before the spawn, so it proves the pool was filled in advance and did not make
        // its first copy on demand.
        EXPECT_GT(engine->pools().CountFree(Names::Pools::EnemyPool, name), 0) << name;
        GameObject* o = SpawnEnemy(name, {0.0f, 0.0f});
        ASSERT_NE(o, nullptr) << name;
        auto* skeleton = o->GetComponentInChildren<PuppetAnimation>(true);
        ASSERT_NE(skeleton, nullptr) << name;
        ASSERT_NE(skeleton->rigData(), nullptr) << name;
        NameCollector names;
        // An enemy carries one wrapper type or the other, so both are tried and whichever is found
        // fills the same collector.
        if (auto* w = o->GetComponentInChildren<PuppetAnimationEnemy>(true)) w->Reflect(names);
        if (auto* w = o->GetComponentInChildren<PuppetAnimEnemyDeath>(true)) w->Reflect(names);
        // Without this, a template with neither wrapper would leave both loops below empty and the
        // test would pass having checked nothing.
        ASSERT_FALSE(names.animations.empty()) << name;
        for (const auto& [field, animation] : names.animations) {
            EXPECT_TRUE(RigHas(*skeleton->rigData(), animation)) << name << " " << field << " \"" << animation << "\"";
        }
        for (const auto& [field, event] : names.events) {
            EXPECT_TRUE(RigFires(*skeleton->rigData(), event)) << name << " " << field << " \"" << event << "\"";
        }
    }
    GameObject* b = GameUtil::objectPoolSpawnBulletEnemy(world(), Names::Templates::BulletEnemyNormal, {0.0f, 5.0f});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetComponent<Bullet>()->isBulletEnemy);
    Step(3);
    // SetUp clears this list once the pools are configured, so what it holds now are warnings and
    // errors from the spawns and steps above.
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

// ------------------------------------------------------------------ walkers

TEST_F(EnemyKinds, AWalkerTakesItsRecordScaledByModeAndByEachSpawnersStrength) {
    Floor();
    Player(-30.0f);
    SetMode(GameContext::HARD);
    Enemy1& w = Walker({0.0f, 0.0f}, true);
    // Set before the first Step, because the health expected after that Step already includes it:
    // 30 from the record × 2 × 1.5 for Hard = 90.
    w.percentHP = 2.0f;
    Step();
    EXPECT_EQ(w.nameEnemy, "Spider");
    EXPECT_FLOAT_EQ(w.startHealth, 30.0f * 2.0f * 1.5f);
    EXPECT_FLOAT_EQ(w.health, w.startHealth);
    EXPECT_EQ(w.gameObject().FindChild("BoxDame")->GetComponent<DamageEnemy>()->DamageToSend(), 20);
    // The record's speed is 2.5 and each copy may differ by up to 0.5 either way, so a range is
    // checked instead of one value.
    EXPECT_GE(w.runSpeed, 2.0f);
    EXPECT_LE(w.runSpeed, 3.0f);

    w.TakeDamage(1000);
    StepSeconds(1.0);
    ASSERT_FALSE(w.gameObject().activeSelf()) << "back in the pool once the die animation ended";

    // The same copy, spawned again at the spawner's new strength.
    Enemy1& again = Walker({5.0f, 0.0f}, true);
    // The rest of the test is about reuse, so it must be the same object; a fresh copy would pass
    // the reset checks without ever having died.
    ASSERT_EQ(&again, &w);
    again.percentHP = 1.0f;
    Step();
    EXPECT_FLOAT_EQ(again.health, 45.0f);
    EXPECT_FALSE(again.isDie);
    EXPECT_TRUE(again.gameObject().FindChild("HitBox")->GetComponent<Collider2D>()->enabled());
    // The record's 10 was doubled for Hard on the first spawn. Doubling again on this one would
    // give 40.
    EXPECT_EQ(again.gameObject().FindChild("BoxDame")->GetComponent<DamageEnemy>()->DamageToSend(), 20)
        << "the contact damage is scaled once per copy, not once per spawn";
}

TEST_F(EnemyKinds, AWalkerMeetingAnObstacleItMayJumpLeavesTheGroundAtTheLowHopSpeed) {
    Floor();
    Player(-30.0f);
    Enemy1& w = Walker({0.0f, 0.0f}, false);
    // The zone covers x from 1.45 to 1.75 and y from 0 to 1, straight in the path of the walker,
    // which starts at 0 facing right.
    Zone(Names::Tags::CanJump, {1.6f, 0.5f}, {0.3f, 1.0f});
    std::vector<float> rising;
    float peak = 0.0f;
    // Two seconds of frames, sampled one by one, because both the take-off speed and the peak
    // would be missed by looking at the end state alone.
    for (int i = 0; i < 120; ++i) {
        Step();
        if (w.velocity().y > 0.0f) rising.push_back(w.velocity().y);
        peak = std::max(peak, w.transform().position().y);
    }
    ASSERT_GE(rising.size(), 2u);
    // The jump's own take-off frame, then the first airborne frame at √(3 × 25) = 8.66 less one frame of gravity.
    EXPECT_NEAR(rising[1], 8.66f - 25.0f / 60.0f, 0.02f);
    // A take-off at 8.66 under gravity 25 rises 8.66² / 50 = 1.5 units, so 1.2 to 2.0 brackets the
    // low hop and shuts out the full jump.
    EXPECT_GT(peak, 1.2f);
    EXPECT_LT(peak, 2.0f) << "a full 12.25 jump would rise 3 units";
    EXPECT_FALSE(w.faceIsLeft) << "it keeps its direction over the obstacle";
}

TEST_F(EnemyKinds, AWalkerTurnsBackAtAWallItCannotJumpAndAPitKillsItActiveOrNot) {
    Floor();
    Player(-30.0f);
    Enemy1& w = Walker({0.0f, 0.0f}, false, false);
    Zone(Names::Tags::CanotJump, {1.6f, 0.5f}, {0.3f, 1.0f});
    StepSeconds(1.0);
    EXPECT_TRUE(w.faceIsLeft);
    const float x = w.transform().position().x;
    StepSeconds(0.5);
    EXPECT_LT(w.transform().position().x, x) << "walking left, inactive as it is";
    EXPECT_TRUE(w.puppet()->skeleton()->flipX) << "the skeleton mirrored with it";

    // The pit's near edge is 2.7 units ahead of the walker. At 2 units a second it gets there in
    // 1.35 of the 2 seconds stepped.
    Zone(Names::Tags::Abyss, {w.transform().position().x - 3.0f, 0.5f}, {0.6f, 1.0f});
    StepSeconds(2.0);
    // Two outcomes are accepted because the die animation may have ended by now, and going back to
    // the pool clears isDie. The death count below is what shows it died exactly once.
    EXPECT_TRUE(w.isDie || !w.gameObject().activeSelf());
    EXPECT_EQ(wayDeaths, 1);
}

TEST_F(EnemyKinds, AnInactiveWalkerTakesNoDamageUntilAnActivationZoneWakesIt) {
    Floor();
    Player(-30.0f);
    Enemy1& w = Walker({0.0f, 0.0f}, false, false);
    Step();
    // Must come before the activation zone exists: the same 10 points are ignored here and taken
    // further down, so activity is the one thing that differs.
    w.TakeDamage(10);
    EXPECT_FLOAT_EQ(w.health, 30.0f);
    Zone(Names::Tags::ActiveEnemy, {0.5f, 0.5f}, {2.0f, 2.0f});
    Step(2);
    EXPECT_TRUE(w.isActive);
    // Through its hit box, as the player's bullets reach it.
    world().SendMessage(*w.gameObject().FindChild("HitBox"), "TakeDamage", MessageArg::Int(10));
    EXPECT_FLOAT_EQ(w.health, 20.0f);
    EXPECT_TRUE(w.gameObject().FindChild("HealthBG")->activeSelf());
    // The bar's horizontal scale is the share of health left: 20 of 30 gives about 0.667.
    EXPECT_NEAR(w.gameObject().FindChild("HealthBG/HealthBar")->transform().localScale().x, 20.0f / 30.0f, 1e-5f);
}

TEST_F(EnemyKinds, FreezingAFrozenEnemyThawsItWhenTheFirstTimerEnds) {
    Floor();
    Player(-30.0f);
    Enemy1& w = Walker({0.0f, 0.0f}, false);
    Step(5);
    w.TakeFreezing(1.0f);
    EXPECT_TRUE(w.gameObject().FindChild("Freezing")->activeSelf());
    const float x = w.transform().position().x;
    StepSeconds(0.5);
    // Half a second into a one-second freeze. If this call restarted or extended the timer, the
    // enemy would stay frozen until 3.5 s; the checks at 0.95 s and 1.05 s show the first timer
    // still decides.
    w.TakeFreezing(3.0f);
    StepSeconds(0.45);
    EXPECT_TRUE(w.isFreezing);
    EXPECT_FLOAT_EQ(w.transform().position().x, x) << "no motion while frozen";
    EXPECT_FLOAT_EQ(w.puppet()->skeleton()->timeScale, 0.0f);
    StepSeconds(0.1);
    EXPECT_FALSE(w.isFreezing);
    EXPECT_FALSE(w.gameObject().FindChild("Freezing")->activeSelf());
    EXPECT_FLOAT_EQ(w.puppet()->skeleton()->timeScale, 1.0f);
    // The thaw must give back movement as well as the animation speed, so a few more frames are
    // run and the position compared with the one taken at the freeze.
    StepSeconds(0.2);
    EXPECT_GT(w.transform().position().x, x);
}

TEST_F(EnemyKinds, ADyingWalkerReportsReleasesTheAimBurstsAndGoesBackToItsPool) {
    Floor();
    Player(-30.0f);
    SetMode(GameContext::HELL);
    Enemy1& w = Walker({0.0f, 0.0f}, false);
    Step();
    // Taken as a baseline so the check after the kill measures the one blast this death adds,
    // whatever the pool held before.
    const int blasts = Spawned(Names::Pools::ObjectPool, Names::Templates::Explosion1);
    w.TakeDamage(1000);
    EXPECT_TRUE(w.isDie);
    EXPECT_FALSE(w.isActive);
    EXPECT_EQ(wayDeaths, 1);
    // The kill report carries the mode being played, which is why the test sets HELL before the
    // spawn and expects that value back.
    EXPECT_EQ(kills, (std::vector<int>{GameContext::HELL}));
    EXPECT_EQ(playerProbe->released, 1);
    EXPECT_EQ(Spawned(Names::Pools::ObjectPool, Names::Templates::Explosion1), blasts + 1);
    EXPECT_FALSE(w.gameObject().FindChild("HitBox")->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(w.gameObject().FindChild("BoxDame")->activeSelf());
    // Both ways into death are tried again, by damage and directly, since either could report the
    // way progress twice while the die animation runs.
    w.TakeDamage(1000);
    w.Die();
    EXPECT_EQ(wayDeaths, 1) << "a second death is ignored";
    StepSeconds(1.0);
    EXPECT_FALSE(w.gameObject().activeSelf());
    // These resets are visible while the copy rests in the pool, so they belong to the return and
    // do not wait for the next spawn.
    EXPECT_FALSE(w.isDie);
    EXPECT_FLOAT_EQ(w.health, w.startHealth);
    EXPECT_TRUE(w.gameObject().FindChild("BoxDame")->activeSelf());
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

// ------------------------------------------------------------------ the way-change event

TEST_F(EnemyKinds, ANewWayKillsTheActiveWalkersAndGunnersButNotTheOnesStillWaitingToWake) {
    AddCoinTemplates();
    Floor();
    Player(-40.0f);
    std::vector<Enemys*> active = {&Walker({0.0f, 0.0f}, true), &Walker({4.0f, 0.0f}, true),
                                   &Gunner({8.0f, 0.0f}, true)};
    std::vector<Enemys*> waiting = {&Walker({12.0f, 0.0f}, true, false), &Gunner({16.0f, 0.0f}, true, false)};
    // The rate is a percentage, so 100 makes each drop certain. The waiting enemies get it too: if
    // one of them died by mistake, the coin count would rise above 3.
    for (Enemys* e : active) e->rateSpawCoin = 100.0f;
    for (Enemys* e : waiting) e->rateSpawCoin = 100.0f;
    Step(2);
    Post(EventID::DestroyEnemy);
    for (Enemys* e : active) EXPECT_TRUE(e->isDie) << e->gameObject().name();
    for (Enemys* e : waiting) EXPECT_FALSE(e->isDie) << e->gameObject().name();
    EXPECT_EQ(wayDeaths, 3);
    EXPECT_EQ(kills.size(), 3u);
    EXPECT_EQ(Spawned(Names::Pools::Coin, "Coin"), 3) << "with a certain chance, every kill drops its coin";

    // Copies resting in the pool hear the event too, and ignore it.
    StepSeconds(1.5);
    Post(EventID::DestroyEnemy);
    EXPECT_EQ(wayDeaths, 3);
}

// ------------------------------------------------------------------ gunners

TEST_F(EnemyKinds, TheGunnersAimSectorsAndTheTwoAnglesFacingLeftWithNone) {
    using P = EnemyShooter1::AimPose;
    // When any is false no sector is expected, and the pose and rotation in that row are never
    // compared.
    struct Case {
        bool left;
        float angle;
        bool any;
        P pose;
        float rotation;
    };
    // Sectors are centred 45 degrees apart and reach 22.5 to each side, so 157.5 and 202.5 are the
    // edges of the straight one facing left, and both belong to no sector. The edge at 112.5 does
    // belong to one, Up90. Rotations facing left mirror those facing right: Up45 is 45 on the
    // right and 360 − 45 = 315 on the left.
    const Case cases[] = {
        {true, 112.5f, true, P::Up90, 270.0f},   {true, 112.6f, true, P::Up45, 315.0f},
        {true, 135.0f, true, P::Up45, 315.0f},   {true, 157.5f, false, P::Straight, 0.0f},
        {true, 180.0f, true, P::Straight, 0.0f}, {true, 202.5f, false, P::Straight, 0.0f},
        {true, 225.0f, true, P::Down315, 45.0f}, {true, 260.0f, true, P::Down270, 90.0f},
        {false, 10.0f, true, P::Straight, 0.0f}, {false, 22.6f, true, P::Up45, 45.0f},
        {false, 67.5f, true, P::Up45, 45.0f},    {false, 67.6f, true, P::Up90, 90.0f},
        {false, 280.0f, true, P::Down270, 270.0f}, {false, 300.0f, true, P::Down315, 315.0f},
        {false, 350.0f, true, P::Straight, 0.0f},
    };
    for (const Case& c : cases) {
        auto sector = EnemyShooter1::SectorOf(c.left, c.angle, 22.5f);
        const std::string label = std::string(c.left ? "left " : "right ") + std::to_string(c.angle);
        // Stops the test on a mismatch, because the lines below read through the optional and need
        // it to hold a value.
        ASSERT_EQ(sector.has_value(), c.any) << label;
        if (!sector) continue;
        EXPECT_EQ(sector->pose, c.pose) << label;
        EXPECT_FLOAT_EQ(sector->rotation, c.rotation) << label;
    }
}

TEST_F(EnemyKinds, AGunnerFacingLeftAtABoundaryAngleFiresNothingThatFrame) {
    Floor();
    Player(-30.0f);
    EnemyShooter1& g = Gunner({0.0f, 0.0f}, true, false);
    // Sits on the gunner itself and answers the same "SpawBullet" message, so it notes the time of
    // each shot without standing in the gunner's way.
    auto& shots = g.gameObject().AddComponent<ShotRecorder>();
    Step(3);
    PuppetAnimation& skeleton = *g.puppet()->skeleton();
    const std::string before = ActionOf(skeleton);
    for (float boundary : {157.5f, 202.5f}) {
        g.SetFireAnimationFollowAngle(boundary);
        EXPECT_EQ(ActionOf(skeleton), before) << boundary;
    }
    // Gives a late shot time to appear, so the empty list means nothing was started and not just
    // nothing yet.
    Step(20);
    EXPECT_TRUE(shots.times.empty());
    // The counter-check: an angle in the middle of the straight sector does fire from the same
    // set-up, so the silence above came from the boundary angles.
    g.SetFireAnimationFollowAngle(180.0f);
    EXPECT_EQ(ActionOf(skeleton), g.puppet()->shootAnimation);
    Step(5);
    EXPECT_EQ(shots.times.size(), 1u);
}

TEST_F(EnemyKinds, AGunnerFiresBurstsOfThreeAtLeastAFireRateApartThenRestsTwoAndAHalfSeconds) {
    Floor();
    SetMode(GameContext::HARD);
    Player(-4.0f);
    EnemyShooter1& g = Gunner({0.0f, 0.0f}, true);
    auto& shots = g.gameObject().AddComponent<ShotRecorder>();
    float bulletDamage = 0.0f, bulletSpeed = 0.0f;
    // 400 frames are about 6.7 seconds. The fourth shot needs at least 0.3 + 0.3 + 2.5 = 3.1
    // seconds after the first, so a full burst, the rest and the next burst's start all fit.
    for (int i = 0; i < 400; ++i) {
        Step();
        // Bullets are looked up every frame because they go back to being switched off after a
        // hit; the values of the last live one seen are kept.
        for (const auto& o : world().objects()) {
            auto* b = o->GetComponent<Bullet>();
            if (b && o->activeSelf() && b->isBulletEnemy) {
                bulletDamage = static_cast<float>(b->damage);
                bulletSpeed = b->speedMove;
            }
        }
    }
    ASSERT_GE(shots.times.size(), 4u);
    EXPECT_TRUE(g.needFire);
    EXPECT_TRUE(g.faceIsLeft);
    EXPECT_GE(shots.times[1] - shots.times[0], 0.3 - 1e-6);
    EXPECT_GE(shots.times[2] - shots.times[1], 0.3 - 1e-6);
    EXPECT_LT(shots.times[2] - shots.times[0], 0.8) << "one burst";
    // The third gap is the rest between bursts. The upper limit leaves 0.35 s on top for the next
    // shot to get going.
    EXPECT_GE(shots.times[3] - shots.times[2], 2.5 - 1e-6);
    EXPECT_LT(shots.times[3] - shots.times[2], 2.5 + 0.35);
    EXPECT_EQ(bulletDamage, 12.0f) << "the record's 6, Hard";
    // The record's bullet speed of 9 comes out a tenth higher in Hard: 9 × 1.1 = 9.9.
    EXPECT_NEAR(bulletSpeed, 9.9f, 1e-4f);
    ASSERT_FALSE(hits->damage.empty()) << "the bullets reach the player standing in front";
    for (int d : hits->damage) EXPECT_EQ(d, 12);
}

TEST_F(EnemyKinds, AGunnerSpawnedStandingWakesWhenSeenAndAnUnseenTargetReleasesTheAimAtOnce) {
    Floor();
    Player(-12.0f);
    EnemyShooter1& g = Gunner({0.0f, 0.0f}, true, false);
    // Half a second with the player 12 units away and the gunner unseen: neither time nor the
    // player's presence wakes it.
    Step(30);
    EXPECT_FALSE(g.isActive);
    EXPECT_NEAR(g.transform().position().x, 0.0f, 1e-4f) << "it stands where it was spawned";

    world().SendMessage(g.gameObject(), "TargetNow");
    EXPECT_EQ(playerProbe->released, 1) << "off screen, it hands the aim back at once";
    EXPECT_FALSE(g.isTargeting);

    // Checked without a Step in between, so waking happens inside the visibility change itself and
    // not in a later update.
    world().SetVisible(g.gameObject(), true);
    EXPECT_TRUE(g.isActive);
    world().SendMessage(g.gameObject(), "TargetNow");
    EXPECT_TRUE(g.isTargeting);
    // Still 1 from the off-screen attempt: being targeted while visible keeps the aim.
    EXPECT_EQ(playerProbe->released, 1);
    StepSeconds(0.3);
    EXPECT_LT(g.transform().position().x, 0.0f) << "walking at the player";
    world().SetVisible(g.gameObject(), false);
    EXPECT_EQ(playerProbe->released, 2) << "leaving the screen while targeted releases the aim";
}

// ------------------------------------------------------------------ the melee enemy

TEST_F(EnemyKinds, TheMeleeEnemysHeavyAttackHitsForTwiceItsDamageAndItsLightAttackForOnce) {
    // One set up in Normal mode on the player's left, one set up in Hard mode on the right.
    Floor();
    Player(0.0f);
    SetMode(GameContext::NORMAL);
    Death& normal = Melee({-1.5f, 0.0f});
    // This Step lets the first enemy take its damage in Normal before the mode changes. Without it
    // both would be set up in Hard and the two expected values would be the same.
    Step();
    SetMode(GameContext::HARD);
    Death& hard = Melee({1.5f, 0.0f});
    Step();
    struct Watch {
        Death* death;
        int d;
        std::set<std::pair<std::string, int>> seen;
        std::string last;
    };
    Watch watches[] = {{&normal, 10, {}, {}}, {&hard, 20, {}, {}}};
    for (int i = 0; i < 60 * 15; ++i) {
        Step();
        for (Watch& w : watches) {
            auto* box = w.death->gameObject().FindChild("AttackBox")->GetComponent<DamageEnemy>();
            const std::string& now = w.death->puppet()->currentAnimation;
            // The damage is read on the frame the animation changes to an attack, because the box
            // is shared by both attacks and its value depends on which one is running. The set
            // drops repeats over the 15 seconds.
            if (now != w.last && (now == "attack1" || now == "attack2")) w.seen.insert({now, box->DamageToSend()});
            w.last = now;
        }
    }
    for (const Watch& w : watches) {
        EXPECT_EQ(w.seen, (std::set<std::pair<std::string, int>>{{"attack1", 2 * w.d}, {"attack2", w.d}})) << w.d;
    }
    std::set<int> dealt(hits->damage.begin(), hits->damage.end());
    // Normal gives 10 light and 20 heavy, Hard gives 20 and 40. The 20 is common to both, so three
    // values remain of four.
    EXPECT_EQ(dealt, (std::set<int>{10, 20, 40})) << "what the attack boxes really sent";
}

TEST_F(EnemyKinds, TheMeleeEnemysBodyBoxHurtsOnEntryAndEveryHalfSecondWhileThePlayerStays) {
    SetMode(GameContext::HARD);
    Floor();
    // Starts well outside the body box, so that moving in later counts as an entry with a known
    // time.
    Player(20.0f);
    Death& death = Melee({0.0f, 0.0f});
    death.TakeFreezing(0.1f);  // it stands still; only its body box acts
    Step(2);
    MovePlayer({0.0f, 0.0f});
    Step(2);
    const double entered = Now();
    StepSeconds(1.6);
    // One hit on entry and one each at about 0.5, 1.0 and 1.5 seconds make four within 1.6. The
    // round brackets build four elements of 20; braces would build the two elements 4 and 20.
    ASSERT_EQ(hits->damage, (std::vector<int>(4, 20)));
    // Delayed calls come due in the frame their time runs out, so each tick may come a frame early.
    for (std::size_t i = 1; i < hits->times.size(); ++i) {
        EXPECT_NEAR(hits->times[i] - hits->times[0], 0.5 * static_cast<double>(i), kFrame + 1e-3);
    }
    EXPECT_LT(hits->times[0] - entered, 0.05);
    MovePlayer({20.0f, 0.0f});
    Step(2);
    // Two more ticks would fall due in this second if the repeat went on after the player left.
    StepSeconds(1.0);
    EXPECT_EQ(hits->damage.size(), 4u) << "leaving stops it";
}

TEST_F(EnemyKinds, TheMeleeEnemyIsHurtFromItsFirstFrameDiesOnlyOnARecordSaveAndComesBackWhole) {
    AddCoinTemplates();
    Floor();
    Player(-30.0f);
    Death& death = Melee({0.0f, 0.0f});
    death.percentHP = 2.0f;
    Step();
    // The record's 150 times the spawner's 2; no mode is set here, and the start values add no
    // factor.
    EXPECT_FLOAT_EQ(death.startHealth, 300.0f);
    death.TakeDamage(100);
    EXPECT_FLOAT_EQ(death.health, 200.0f) << "no activation needed";

    // This is the event that kills active walkers and gunners. It is posted first, while the enemy
    // is alive, so that the death below can be put down to ChangeData.
    Post(EventID::DestroyEnemy);
    EXPECT_FALSE(death.isDie) << "a new way does not end it";
    Post(EventID::ChangeData);
    EXPECT_TRUE(death.isDie);
    EXPECT_EQ(wayDeaths, 1);
    EXPECT_TRUE(kills.empty()) << "not counted by the achievements";
    EXPECT_EQ(Spawned(Names::Pools::Coin, "Coin"), 0);
    EXPECT_FALSE(death.gameObject().FindChild("HitBox")->GetComponent<Collider2D>()->enabled());
    death.TakeDamage(100);
    EXPECT_EQ(wayDeaths, 1);

    StepSeconds(1.2);
    ASSERT_FALSE(death.gameObject().activeSelf()) << "back in its pool after the die animation";
    Death& again = Melee({3.0f, 0.0f});
    ASSERT_EQ(&again, &death);
    again.percentHP = 1.0f;
    Step();
    EXPECT_FALSE(again.isDie);
    // Back to 150 × 1: neither the damage taken nor the earlier strength of 2 carries over to the
    // next spawn.
    EXPECT_FLOAT_EQ(again.health, 150.0f);
    EXPECT_TRUE(again.gameObject().FindChild("HitBox")->GetComponent<Collider2D>()->enabled());
    EXPECT_TRUE(again.gameObject().FindChild("BoxDame")->GetComponent<Collider2D>()->enabled());
}

}  // namespace
}  // namespace sv::enemytest
