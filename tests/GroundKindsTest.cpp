// The ground enemy kinds in a real engine with the shipped templates and pools: their numbers
// through the mode, the bomber's shield and bomb arc, the lair's zone, the tank's death blast,
// copies that come back from the pool as fresh ones, and a long fight that piles nothing up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/AttackBoxEnemy.h"
#include "enemies/BersekerEnemy.h"
#include "enemies/BladeEnemy.h"
#include "enemies/BomBomber.h"
#include "enemies/Bomber.h"
#include "enemies/BulletTowerBoss.h"
#include "enemies/BurrowWorm.h"
#include "enemies/EnemyKinds.h"
#include "enemies/FeralGirl.h"
#include "enemies/KindSteps.h"
#include "enemies/LairWormEnemy.h"
#include "enemies/SalivaBullet.h"
#include "enemies/SmallWorm.h"
#include "enemies/TankEnemy.h"
#include "platform/Collider2D.h"
#include "platform/PuppetAnimation.h"
#include "platform/TemplateLibrary.h"

namespace sv::enemytest {
namespace {

using Names = CombatNames;

// Hears what a tank's blast sends to a boss's hit box.
class BossBoxProbe : public Component {
public:
    std::string_view TypeName() const override { return "BossBoxProbe"; }
    // Both messages are answered so that a blast sending the wrong one is noticed: with only
    // TakeDamageBoss listed, a stray TakeDamage would go unrecorded.
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&BossBoxProbe::TakeDamageBoss>("TakeDamageBoss"),
                                        Answer<&BossBoxProbe::TakeDamage>("TakeDamage")};
        return table;
    }
    void TakeDamageBoss(int d) { boss.push_back(d); }
    void TakeDamage(int d) { plain.push_back(d); }
    std::vector<int> boss, plain;
};

// Adds to EnemyScene the helpers for making and counting objects. Place instantiates a template
// directly, and tests that are done with such an object destroy it. Spawn goes through SpawnEnemy,
// whose copies go back with KindSteps::BackToEnemyPool and may be handed out again, so a pointer
// to one can later mean a new enemy.
class GroundKinds : public EnemyScene {
protected:
    GameObject* Place(std::string_view name, Vec2 at) { return engine->templates().Instantiate(name, at); }

    // Gives null both when no object could be had and when the object has no Kind component.
    template <class Kind>
    Kind* Spawn(std::string_view name, Vec2 at) {
        GameObject* o = SpawnEnemy(name, at);
        return o ? o->GetComponent<Kind>() : nullptr;
    }

    // Counts switched-off copies resting in the pools too, so a pool that keeps growing shows up
    // here. Objects already marked for destruction are left out, as they go without further help.
    int LiveObjects() {
        int n = 0;
        for (const auto& o : world().objects()) n += o->destroyPending() ? 0 : 1;
        return n;
    }

    // What the renderer would do for shots launched on screen.
    void SeeEverything() {
        for (const auto& o : world().objects()) {
            if (!o->activeInHierarchy()) continue;
            auto* shell = o->GetComponent<BulletTowerBoss>();
            auto* spit = o->GetComponent<SalivaBullet>();
            // Shells are always reported as seen, spit only while neither stBelow nor pushed() is
            // set. Pooled copies at rest were skipped above, so they are not woken by a visibility
            // change.
            if (shell || (spit && !spit->stBelow && !spit->pushed())) {
                world().SetVisible(*o, true);
            }
        }
    }
};

// ------------------------------------------------------------------ numbers through the mode

TEST_F(GroundKinds, EachKindsHealthFollowsTheModeAndTheLairsDoesNot) {
    struct Case {
        const char* name;
        float base;
        bool scaled;
    };
    // The base is the health in mode 1. A Berseker has 120, then 120 * 1.5 = 180 and 120 * 2 =
    // 240, while the lair has 100 in all three modes.
    const std::vector<Case> cases = {
        {"Berseker", 120, true}, {"BladeEnemy", 40, true},  {"BladeEnemyHard", 70, true}, {"Bomber", 50, true},
        {"BomberHard", 90, true}, {"Tank", 150, true},      {"FeralGirl", 45, true},      {"SmallWorm", 15, true},
        {"SmallWorm2", 15, true}, {"BurrowWorm", 60, true}, {"WormLair", 100, false},
    };
    // Indexed by the mode itself, which starts at 1; the leading 0 is only filler.
    const float percent[] = {0, 1.0f, 1.5f, 2.0f};
    for (int mode = 1; mode <= 3; ++mode) {
        SetMode(mode);
        for (const Case& c : cases) {
            GameObject* o = Place(c.name, {0.0f, 20.0f});
            ASSERT_NE(o, nullptr) << c.name;
            // The health is worked out when the object starts, so one step must run under the new
            // mode before it is read.
            Step();
            // Stays at -1 if none of the lookups below finds a component, which makes the
            // comparison fail instead of passing on a leftover value.
            float health = -1.0f;
            if (auto* g = o->GetComponent<BersekerEnemy>()) health = g->healthEnemyStart;
            // The casts give the list one element type. A kind the object lacks stays null through
            // the cast and is skipped.
            for (EnemyGeneral* g : {static_cast<EnemyGeneral*>(o->GetComponent<BladeEnemy>()),
                                    static_cast<EnemyGeneral*>(o->GetComponent<Bomber>()),
                                    static_cast<EnemyGeneral*>(o->GetComponent<TankEnemy>()),
                                    static_cast<EnemyGeneral*>(o->GetComponent<FeralGirl>()),
                                    static_cast<EnemyGeneral*>(o->GetComponent<BurrowWorm>())}) {
                if (g) health = g->healthEnemyStart;
            }
            if (auto* w = o->GetComponent<SmallWorm>()) health = w->healthEnemyStart;
            if (auto* l = o->GetComponent<LairWormEnemy>()) health = l->healthStart;
            EXPECT_FLOAT_EQ(health, c.scaled ? c.base * percent[mode] : c.base) << c.name << " mode " << mode;
            world().Destroy(*o);
        }
    }
}

TEST_F(GroundKinds, SpeedsAndShotDamageFollowTheMode) {
    Floor();
    Player(30.0f);
    struct Case {
        int mode;
        float bladeSpeed;
        int hurt;  // a bomb and a spit of base 10 on the player
    };
    // Speed and damage grow differently: the blade's speed goes up by factors 1.1 and 1.3, whereas
    // a hit is the base times the mode, so 10 becomes 20 and 30.
    for (const Case& c : {Case{1, 1.6f, 10}, Case{2, 1.76f, 20}, Case{3, 2.08f, 30}}) {
        SetMode(c.mode);
        GameObject* made = Place(Names::Templates::BladeEnemy, {0.0f, 0.0f});
        Step();
        // The sign of speed carries the direction, so only its size is compared.
        EXPECT_NEAR(std::abs(made->GetComponent<BladeEnemy>()->speed), c.bladeSpeed, 1e-4f) << c.mode;
        world().Destroy(*made);
        hits->damage.clear();
        int shellBase = 0;
        for (const char* shot : {"BomBomber", "SalivaBulletMini", "BulletTower"}) {
            // Placed right on the player, so each shot hits within the two steps. The hits
            // therefore arrive in the order of the list, and each shot must add exactly one.
            GameObject* o = Place(shot, {30.0f, 0.8f});
            if (auto* shell = o->GetComponent<BulletTowerBoss>()) shellBase = shell->damage;
            // Taken while the object surely exists: after the steps the raw pointer may dangle,
            // but the handle then gives null.
            const ObjectHandle placed = o->handle();
            Step(2);
            // A shot that hit is already gone by then.
            if (GameObject* left = placed.Get()) world().Destroy(*left);
        }
        EXPECT_EQ(hits->damage, (std::vector<int>{c.hurt, c.hurt, shellBase * c.mode})) << c.mode;
    }
}

// ------------------------------------------------------------------ the bomber

TEST_F(GroundKinds, TheBombArcReachesThePlayerAndNeverFliesForEver) {
    struct Case {
        Vec2 start, target;
        bool flies;
        float time;
    };
    const float rise = std::sqrt(2.0f * 3.0f * 9.8f) / 9.8f;  // 0.782 s up to the apex
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every throw rises 3 above its start, and only the fall differs. From height 2 the top is at
    // 5, so the fall to 0 takes sqrt(10 / 9.8) = 1.01 s and the flight 1.79 s. A target level with
    // the top or above it has no fall left, so its time is the rise alone.
    const std::vector<Case> cases = {
        {{0, 0}, {4, 0}, true, 2.0f * rise},                          // same height: up and down again
        {{0, 2}, {-3, 0}, true, rise + std::sqrt(2.0f * 5.0f / 9.8f)},  // below: a longer fall
        {{0, 0}, {2, 3}, true, rise},                                 // at the apex's height
        {{0, 0}, {2, 5}, true, rise},                                 // above the apex: met at the top, not NaN
        {{0, 0}, {nan, 0}, false, 0},
        {{0, 0}, {std::numeric_limits<float>::infinity(), 0}, false, 0},
    };
    for (const Case& c : cases) {
        BomBomber::Arc arc{};
        ASSERT_EQ(BomBomber::PlanArc(c.start, c.target, arc), c.flies) << c.target.y;
        // A refused target fills in no arc worth checking.
        if (!c.flies) continue;
        EXPECT_NEAR(arc.flightTime, c.time, 1e-4f);
        // The sideways speed is whatever covers the distance in the flight time: 4 units in 1.565
        // s for the first case. The upward speed is the same in every case.
        EXPECT_NEAR(arc.velocity.x * arc.flightTime, c.target.x - c.start.x, 1e-4f);
        EXPECT_NEAR(arc.velocity.y, std::sqrt(2.0f * 3.0f * 9.8f), 1e-4f);
    }

    // A bomb thrown over a pit goes back to its pool ten seconds after it should have landed.
    GameObject* bomb = engine->pools().Spawn(Names::Pools::BulletEnemyPool, "BomBomber", {0.0f, 0.0f});
    ASSERT_TRUE(bomb->GetComponent<BomBomber>()->Throw({4.0f, 0.0f}));
    // The flight takes 1.565 s, so this stops 0.2 s before the ten seconds after landing are over,
    // and the next wait ends 0.2 s after them.
    StepSeconds(2.0 * rise + 9.8);
    EXPECT_TRUE(bomb->activeSelf());
    StepSeconds(0.4);
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_FALSE(bomb->GetComponent<BomBomber>()->Throw({nan, 0.0f}));
}

TEST_F(GroundKinds, TheShieldDropsFrontalHitsUnderThirtyButNotHitsFromBehindOrWhileOpen) {
    Floor();
    Player(-5.0f);
    auto* bomber = Spawn<Bomber>(Names::Templates::Bomber, {0.0f, 0.0f});
    Step();
    // The facing is set once and not again in the loop, so moving the player to x 5 puts it behind
    // the bomber.
    bomber->SetDir();  // facing the player, on its left
    struct Case {
        float playerX;
        bool shieldUp;
        int damage;
        bool lands;
    };
    // 29 is dropped and 30 lands, which fixes the limit. The hits that land add up to 40, less
    // than the bomber's base health of 50, so it is still alive for the last case.
    const std::vector<Case> cases = {
        {-5, true, 5, false}, {-5, true, 29, false}, {-5, true, 30, true},
        {5, true, 5, true},   {-5, false, 5, true},
    };
    for (const Case& c : cases) {
        MovePlayer({c.playerX, 0.0f});
        bomber->shieldUp = c.shieldUp;
        // Read afresh for each case, since the damage of earlier cases stays on the bomber.
        const float before = bomber->healthEnemy;
        bomber->TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(before - bomber->healthEnemy, c.lands ? c.damage : 0.0f)
            << c.damage << " from x " << c.playerX << (c.shieldUp ? " shielded" : " open");
    }
}

TEST_F(GroundKinds, ABomberThrowsOnlyWithinRangeAndOpensItsShieldForFiveSeconds) {
    Floor();
    // The two distances lie on either side of the throwing range of 3.5.
    for (float away : {3.6f, 3.4f}) {
        Player(-away);
        auto* bomber = Spawn<Bomber>(Names::Templates::Bomber, {0.0f, 0.0f});
        EnemyKinds::Global().SetUpSpawned(bomber->gameObject(), Names::Templates::Bomber, {false, 1.0f, false});
        world().SetVisible(bomber->gameObject(), true);
        StepSeconds(1.2);
        // A bomb that has already hit the player no longer counts as spawned, so the recorded hits
        // are added to those still out.
        const int bombs = Spawned(Names::Pools::BulletEnemyPool, "BomBomber") + static_cast<int>(hits->damage.size());
        if (away > 3.5f) {
            EXPECT_EQ(bombs, 0);
            EXPECT_TRUE(bomber->shieldUp);
        } else {
            EXPECT_EQ(bombs, 1);
            // Open from the throw's release until five seconds after the throw ends.
            EXPECT_FALSE(bomber->shieldUp);
            // The clock starts when the 1.2 seconds are over, not at the exact end of the throw,
            // hence the wide tolerance below. The ten-second limit turns a shield that never rises
            // into a failed check instead of an endless loop.
            double opened = Now(), closed = 0.0;
            while (!bomber->shieldUp && Now() < opened + 10.0) Step();
            closed = Now();
            EXPECT_NEAR(closed - opened, 5.0, 0.4);
        }
        // Clears the scene for the second distance: the bomber returns to its pool, and the step
        // lets the old player go before a new one is made.
        KindSteps::BackToEnemyPool(bomber->gameObject());
        world().Destroy(*player);
        Step();
    }
}

// ------------------------------------------------------------------ the lair and the tank

TEST_F(GroundKinds, TheLairLetsOutOneWormEveryTwoSecondsOnlyWhileThePlayerIsInItsZone) {
    Floor();
    Player(12.0f);  // its zone reaches 8 to each side
    GameObject* lair = Place("WormLair", {0.0f, 0.0f});
    auto worms = [this] {
        return Spawned(Names::Pools::EnemyPool, Names::Templates::SmallWorm) +
               Spawned(Names::Pools::EnemyPool, Names::Templates::SmallWorm2);
    };
    // Long enough for three two-second turns, at 2, 4 and 6 seconds, to pass with the player
    // outside the zone.
    StepSeconds(6.1);
    EXPECT_EQ(worms(), 0);
    MovePlayer({7.5f, 0.0f});
    // Brings the clock to 8.0 seconds, the edge of the fourth turn. The worm comes in the 0.2
    // seconds after it, and the next one by 10.2.
    StepSeconds(1.9);
    EXPECT_EQ(worms(), 0);  // the lair counts its two seconds from the start, not from the player
    StepSeconds(0.2);
    EXPECT_EQ(worms(), 1);
    StepSeconds(2.0);
    EXPECT_EQ(worms(), 2);

    // Its death counts for the achievements, never for the way.
    lair->GetComponent<LairWormEnemy>()->TakeDamage(100);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(wayDeaths, 0);
}

TEST_F(GroundKinds, TheTanksBlastHurtsNearbyEnemiesAndBossBoxesButNeverThePlayer) {
    Floor();
    Player(1.0f);
    auto* tank = Spawn<TankEnemy>(Names::Templates::Tank, {0.0f, 0.0f});
    auto* near = Spawn<BladeEnemy>(Names::Templates::BladeEnemy, {1.5f, 0.0f});
    auto* far = Spawn<BladeEnemy>(Names::Templates::BladeEnemy, {4.0f, 0.0f});
    // Tagged as a boss part and within reach on the other side of the tank. It stands for a target
    // that must be hurt through TakeDamageBoss instead of TakeDamage.
    GameObject& bossBox = Box("BossPart", Names::Tags::HealthBoneBoss, 15, {-2.0f, 0.5f}, {0.5f, 0.5f}, true);
    auto& boss = bossBox.AddComponent<BossBoxProbe>();
    // Lets every object start and the physics take in their positions before the blast looks for
    // what is near.
    Step(2);
    const float nearBefore = near->healthEnemy, farBefore = far->healthEnemy;
    // The result counts the targets hurt: the blade at 1.5 and the boss box. The blade at 4 is out
    // of reach, and the player, though nearest of all at 1, is neither counted nor hit.
    EXPECT_EQ(tank->Blast(), 2);
    EXPECT_FLOAT_EQ(nearBefore - near->healthEnemy, 10.0f);
    EXPECT_FLOAT_EQ(far->healthEnemy, farBefore);
    EXPECT_EQ(boss.boss, std::vector<int>{10});
    EXPECT_TRUE(boss.plain.empty());
    EXPECT_TRUE(hits->damage.empty());
}

TEST_F(GroundKinds, ALairAndATankFightingForTenMinutesPileNothingUp) {
    Floor();
    Player(-4.0f);
    Place("WormLair", {2.0f, 0.0f});
    auto* tank = Spawn<TankEnemy>(Names::Templates::Tank, {6.0f, 0.0f});
    tank->SetStart(false);
    int atTwoMinutes = 0;
    for (int second = 1; second <= 600; ++second) {
        // Visibility is refreshed twice a second, because shots launched since the last pass have
        // not been reported as seen.
        for (int i = 0; i < 2; ++i) {
            StepSeconds(0.5);
            SeeEverything();
        }
        // The baseline is taken after two minutes, when the pools have had time to grow to what
        // the fight needs. The end count may exceed it by only 4, for shots and worms that happen
        // to be out; a leak of even one object a minute would break that.
        if (second == 120) atTwoMinutes = LiveObjects();
    }
    EXPECT_GT(hits->damage.size(), 100u);  // the fight really went on: worms and shells kept coming
    EXPECT_LE(LiveObjects(), atTwoMinutes + 4);
}

// ------------------------------------------------------------------ back from the pool

TEST_F(GroundKinds, EveryPooledKindKilledMidAttackComesBackAsAFreshOne) {
    Floor();
    struct Case {
        const char* name;
        std::function<void(GameObject&)> attack;  // starts its attack and hurts it
        std::function<void(GameObject&)> kill;
    };
    // Sent as a message because the kinds share no single class to call. The amount is far above
    // the highest scaled health in these tests, 150 * 2 = 300 for the tank, so one hit kills any
    // of them.
    auto killGeneral = [](GameObject& o) { o.world().SendMessage(o, "TakeDamage", MessageArg::Int(100000)); };
    const std::vector<Case> cases = {
        {"BladeEnemy", [](GameObject& o) { o.GetComponent<BladeEnemy>()->Attack(); }, killGeneral},
        {"Bomber", [this](GameObject& o) {
             world().SetVisible(o, true);
             o.GetComponent<Bomber>()->Shot();
             o.GetComponent<Bomber>()->EndShot();
         }, killGeneral},
        {"FeralGirl", [](GameObject& o) {
             o.GetComponent<FeralGirl>()->TakePlayer(true);
             // The feral enemy starts dormant, so it is given the player and woken before it can
             // be caught in mid-attack.
             o.GetComponent<FeralGirl>()->Wake();
             o.GetComponent<FeralGirl>()->Attack();
         }, killGeneral},
        {"Berseker", [](GameObject& o) { o.world().SendMessage(o, "TakeDamage", MessageArg::Int(5)); }, killGeneral},
        {"Tank", [](GameObject& o) { KindSteps::Play(o, "shot", false); }, killGeneral},
        {"SmallWorm", [](GameObject& o) { o.GetComponent<SmallWorm>()->TakeGround(); }, killGeneral},
    };
    // A snapshot of what an attack or a death may leave changed. It is taken twice from the same
    // object, so the entries in parts line up even though a child without a collider adds only
    // one.
    struct Look {
        float health;
        bool die;
        std::string playing;
        Color tint;
        std::vector<bool> parts;  // each child active, and its collider on
        Vec2 scale;
    };
    auto look = [](GameObject& o) {
        Look l{};
        if (auto* g = o.GetComponent<EnemyGeneral>()) {
            l.health = g->healthEnemy;
            l.die = g->die;
        }
        if (auto* w = o.GetComponent<SmallWorm>()) {
            l.health = w->healthEnemy;
            l.die = w->die;
        }
        l.playing = KindSteps::Playing(o);
        if (auto* s = o.GetComponentInChildren<PuppetAnimation>(true)) l.tint = s->tint;
        for (GameObject* child : o.children()) {
            l.parts.push_back(child->activeSelf());
            if (auto* c = child->GetComponent<Collider2D>()) l.parts.push_back(c->enabled());
        }
        l.scale = o.transform().localScale();
        return l;
    };
    for (const Case& c : cases) {
        // Far away, so that the player sets off no attack before the snapshot is taken.
        Player(-30.0f);
        GameObject* first = SpawnEnemy(c.name, {0.0f, 5.0f});
        ASSERT_NE(first, nullptr) << c.name;
        Step();
        // Taken one step after the spawn, as is the later snapshot, so both show the enemy at the
        // same age.
        const Look fresh = look(*first);
        c.attack(*first);
        Step(5);
        c.kill(*first);
        StepSeconds(3.0);  // its death plays out and it goes back (or is switched off)
        ASSERT_FALSE(first->activeSelf()) << c.name;
        // Take copies until the same one comes back.
        std::vector<GameObject*> taken;
        // The pool may hand out other copies first. They are held in taken so that they cannot
        // come round again, and the search goes on until the first one returns. An empty pool or
        // 30 copies without it ends the loop, and the assertion then fails.
        GameObject* again = nullptr;
        for (int i = 0; i < 30 && !again; ++i) {
            GameObject* o = SpawnEnemy(c.name, {0.0f, 5.0f});
            if (!o) break;
            if (o == first) again = o;
            else taken.push_back(o);
        }
        ASSERT_EQ(again, first) << c.name;
        // The scale is put back by hand and not compared, so this test says nothing about whether
        // the pool restores it.
        first->transform().SetLocalScale(fresh.scale);
        Step();
        const Look back = look(*first);
        EXPECT_FLOAT_EQ(back.health, fresh.health) << c.name;
        EXPECT_EQ(back.die, fresh.die) << c.name;
        EXPECT_EQ(back.playing, fresh.playing) << c.name;
        EXPECT_EQ(back.parts, fresh.parts) << c.name;
        EXPECT_FLOAT_EQ(back.tint.r, fresh.tint.r) << c.name;
        EXPECT_FLOAT_EQ(back.tint.g, fresh.tint.g) << c.name;
        // Everything taken goes back, so the next kind starts with its pool filled and no stray
        // enemies in the scene.
        for (GameObject* o : taken) KindSteps::BackToEnemyPool(*o);
        KindSteps::BackToEnemyPool(*first);
        world().Destroy(*player);
        Step();
    }
}

// ------------------------------------------------------------------ the feral enemy and the worms

TEST_F(GroundKinds, AFeralEnemyNeverWokenLeavesUncountedOnceItScrollsOffScreen) {
    Floor();
    Player(-20.0f);
    GameObject* o = SpawnEnemy(Names::Templates::FeralGirl, {0.0f, 0.0f});
    auto* feral = o->GetComponent<FeralGirl>();
    Step();
    EXPECT_TRUE(feral->dormant);
    // Seen and then unseen is how scrolling past looks to the enemy. Still dormant, it switches
    // itself off, and neither the kills nor the way's deaths go up.
    world().SetVisible(*o, true);
    world().SetVisible(*o, false);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(wayDeaths, 0);

    // Woken by its sight zone, it stalks the player.
    o = SpawnEnemy(Names::Templates::FeralGirl, {0.0f, 0.0f});
    feral = o->GetComponent<FeralGirl>();
    Step(3);
    MovePlayer({-3.0f, 0.0f});
    StepSeconds(0.5);
    EXPECT_FALSE(feral->dormant);
    const float x = o->transform().position().x;
    StepSeconds(0.5);
    // The player stands at x -3, so stalking means that x gets smaller.
    EXPECT_LT(o->transform().position().x, x);
}

TEST_F(GroundKinds, ASmallWormShotDeadBurstsIntoSpitJustAsOneThatReachedThePlayer) {
    Floor();
    Player(-30.0f);
    auto spits = [this] {
        int n = 0;
        for (const auto& o : world().objects()) {
            auto* s = o->GetComponent<SalivaBullet>();
            // Counts only spit that is active and marked minieffect, so copies resting in the pool
            // do not add to the five.
            n += s && o->activeInHierarchy() && s->minieffect ? 1 : 0;
        }
        return n;
    };
    for (bool shot : {true, false}) {
        GameObject* o = SpawnEnemy(Names::Templates::SmallWorm, {0.0f, 3.0f});
        auto* worm = o->GetComponent<SmallWorm>();
        StepSeconds(1.5);  // it falls, lands and starts crawling
        EXPECT_EQ(worm->stage(), SmallWorm::Stage::Running);
        // The two ways to die: a hit far above its health with the player 30 units off, or the
        // player set down 0.3 beside it.
        if (shot) world().SendMessage(*o, "TakeDamage", MessageArg::Int(1000));
        else MovePlayer({o->transform().position().x - 0.3f, 0.0f});
        hits->damage.clear();
        StepSeconds(0.7);
        // Spit thrown at a player standing over the worm bursts on them at once.
        EXPECT_EQ(spits() + static_cast<int>(hits->damage.size()), 5) << (shot ? "shot" : "reached");
        // With the player far away none can have hit; with the player beside the worm at least one
        // must have.
        EXPECT_EQ(hits->damage.empty(), shot);
        EXPECT_FALSE(o->activeSelf());
        // Also empties the scene of spit before the second pass, whose count would otherwise
        // include leftovers from the first.
        StepSeconds(9.0);  // the spit lands or is put away
        MovePlayer({-30.0f, 0.0f});
    }
    EXPECT_EQ(wayDeaths, 0);  // no spawner counts a worm in, so none counts one out
}

}  // namespace
}  // namespace sv::enemytest
