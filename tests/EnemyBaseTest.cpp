// The enemy machinery every kind builds on: the difficulty scaler, the general base's health,
// boss bar and coin drops, the contact boxes and relays, the enemy bullets, and the two test
// spawners, in a real engine with the shipped pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "core/GameUtil.h"
#include "enemies/AttackBoxEnemy.h"
#include "enemies/BoneTakeDamageEnemy.h"
#include "enemies/BulletEnemyNormal.h"
#include "enemies/BulletGeneral.h"
#include "enemies/DamageEnemy.h"
#include "enemies/DamageEnemyBone.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyMotion.h"
#include "enemies/FlyFrameGeneral.h"
#include "enemies/TestEnemy.h"
#include "platform/CharacterMover.h"
#include "platform/PuppetAnimation.h"

namespace sv::enemytest {
namespace {

using Names = CombatNames;

// ------------------------------------------------------------------ difficulty

TEST_F(EnemyScene, HardLevelScalesARecordByModeAndTheTryRoomMakesEnemiesToughAndHarmless) {
    // A record of health 100, contact damage 10, bullet damage 5, bullet speed 10.
    struct Case {
        // Printed with a failed check, so the report says which row of the table broke.
        const char* mode;
        int numHard;
        bool tryRoom;
        float health;
        int contact, bullet;
        float speed;
    };
    // Hard multiplies health by 1.5, damage by 2 and speed by 1.1; Hell uses 2, 3 and 1.3. The try
    // room gives ten times the health and zero damage but leaves speed as it is. A mode of 0
    // matches no difficulty and returns the base values unchanged.
    const Case cases[] = {
        {"Normal", GameContext::NORMAL, false, 100.0f, 10, 5, 10.0f},
        {"Hard", GameContext::HARD, false, 150.0f, 20, 10, 11.0f},
        {"Hell", GameContext::HELL, false, 200.0f, 30, 15, 13.0f},
        {"try room", GameContext::NORMAL, true, 1000.0f, 0, 0, 10.0f},
        {"no mode", 0, false, 100.0f, 10, 5, 10.0f},
    };
    for (const Case& c : cases) {
        // Both statics are written for each row, so a row cannot inherit the try-room flag of the
        // one before it.
        GameContext::numHard = c.numHard;
        GameContext::isTryRoom = c.tryRoom;
        EXPECT_FLOAT_EQ(hardLevel->SetHealthStart(100.0f), c.health) << c.mode;
        EXPECT_EQ(hardLevel->SetDamageStart(10), c.contact) << c.mode;
        EXPECT_EQ(hardLevel->SetDamageStart(5), c.bullet) << c.mode;
        // Speed is compared with a small tolerance because factors such as 1.1 and 1.3 have no
        // exact float form.
        EXPECT_NEAR(hardLevel->SetSpeedStart(10.0f), c.speed, 1e-5f) << c.mode;
    }
}

TEST_F(EnemyScene, DamageScalingDropsTheFractionAndASceneWithoutHardLevelKeepsBaseValues) {
    SetMode(GameContext::NORMAL);
    // The factor is a percentage: 7 at 150 percent is 10.5, and the integer result is cut to 10,
    // not rounded to 11.
    hardLevel->percentDamageEasy = 150;
    EXPECT_EQ(hardLevel->SetDamageStart(7), 10);
    EXPECT_EQ(HardLevel::DamageStart(7), 10) << "through current";

    // Hell and the try room are both switched on so that leftover scaling would show: 40 health
    // staying 40 proves that neither was applied.
    SetMode(GameContext::HELL);
    GameContext::isTryRoom = true;
    world().Destroy(hardLevel->gameObject());
    // Destroy only queues the object; the flush carries it out, and HardLevel::current has to be
    // null before the static calls below can show their fallback.
    world().FlushDestroys();
    ASSERT_EQ(HardLevel::current, nullptr);
    EXPECT_FLOAT_EQ(HardLevel::HealthStart(40.0f), 40.0f);
    EXPECT_EQ(HardLevel::DamageStart(7), 7);
    EXPECT_FLOAT_EQ(HardLevel::SpeedStart(3.0f), 3.0f);
}

// ------------------------------------------------------------------ the general base

// A ground kind built on the general base, as the roster's kinds are: it passes its damage on.
class GeneralKind : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "GeneralKind"; }
    const MessageTable& Messages() const override {
        // Maps message names to methods, so SendMessage can reach them by string. TakeDamage is
        // this class's own, the other three come from the base. The table is a function static,
        // built on the first call and shared by all instances.
        static const MessageTable table{Answer<&GeneralKind::TakeDamage>("TakeDamage"),
                                        Answer<&EnemyGeneral::TargetNow>("TargetNow"),
                                        Answer<&EnemyGeneral::DamagePlayer>("DamagePlayer"),
                                        Answer<&EnemyGeneral::SetDamagePlayer>("SetDamagePlayer")};
        return table;
    }
    // SetHealthBar does the real work of a hit: health, boss bar, flash, death and drops are all
    // reached from here in the tests below.
    void TakeDamage(int d) { SetHealthBar(d); }
};

class EnemyGeneralBase : public EnemyScene {
protected:
    // Builds a live general and runs its first frame, in which its health is scaled. A test that
    // needs a mode must therefore set it before calling this. Fields such as boss, numberCoin or
    // insCoinLeft are read later and may be set on the returned reference.
    GeneralKind& MakeGeneral(Vec2 at, int segments = 0) {
        GameObject& o = world().CreateObject("General");
        world().BeginConstruction(o);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider2D>(Vec2{0.8f, 1.0f}, Vec2{0.0f, 0.5f});
        auto& g = o.AddComponent<GeneralKind>();
        // Set between BeginConstruction and FinishConstruction, so the value is in place before
        // the component's first frame reads it.
        g.startHealth = 100.0f;
        // The bar refers to its segments by child name, not by pointer, so each name pushed here
        // must match the child created beside it, from Segment0 upwards.
        for (int i = 0; i < segments; ++i) {
            std::string name = "Segment" + std::to_string(i);
            world().CreateObject(name, &o);
            g.listHealthBoss.push_back(name);
        }
        world().FinishConstruction(o);
        Step();
        return g;
    }
    // Counts the segments still active. Every listed name must belong to an existing child, since
    // the lookup result is dereferenced directly.
    int ShownSegments(const GeneralKind& g) const {
        int shown = 0;
        for (const std::string& name : g.listHealthBoss) shown += g.gameObject().FindChild(name)->activeSelf() ? 1 : 0;
        return shown;
    }
    void AddCoinTemplates() {
        // Bare coins, so the count is all that matters here.
        for (const char* name : {"Coin", "CoinLeft", "CoinRight"}) {
            // Receives the reason when a template is rejected, and is printed with the failed
            // check.
            std::string error;
            ASSERT_TRUE(engine->templates().Add(name, std::string(R"({"name": ")") + name + R"("})", error)) << error;
        }
    }
};

TEST_F(EnemyGeneralBase, ABossBarOfTenSegmentsHidesTheLastOnceHealthIsDownToNinetyPercent) {
    GeneralKind& boss = MakeGeneral({0.0f, 5.0f}, 10);
    boss.boss = true;
    // The expected counts match the fraction times ten, rounded up: 0.95 gives 9.5 and so 10
    // segments, 0.9 gives 9, and 0.05 gives 0.5 and so 1.
    boss.SetHealthBoss(0.95f);
    EXPECT_EQ(ShownSegments(boss), 10);
    boss.SetHealthBoss(0.9f);
    EXPECT_EQ(ShownSegments(boss), 9);
    EXPECT_FALSE(boss.gameObject().FindChild("Segment9")->activeSelf());
    boss.SetHealthBoss(0.05f);
    EXPECT_EQ(ShownSegments(boss), 1) << "only the first stays to the end";

    // Through the damage path too: 100 health, hits of 5 and 5.
    boss.SetHealthBoss(1.0f);
    // 95 of 100 health is a fraction of 0.95, which keeps all ten; the next hit brings it to 0.90,
    // the exact border at which Segment9 goes.
    boss.TakeDamage(5);
    EXPECT_EQ(ShownSegments(boss), 10);
    boss.TakeDamage(5);
    EXPECT_EQ(ShownSegments(boss), 9);
}

// A hit shows at once pure white, kicked back from the player, then red, then the skeleton's own
// colours; a hit during the red starts both over, so a stream of shots never leaves the white on.
// Only the drawing is kicked: the enemy stays where it is.
TEST_F(EnemyGeneralBase, AHitFlashesWhiteThenRedThenClears) {
    GeneralKind& boss = MakeGeneral({0.0f, 5.0f}, 1);
    // The skeleton joins as a child after the general's first frame has already run, so the flash
    // cannot depend on a lookup made in that frame.
    GameObject& body = world().CreateObject("Skeleton", &boss.gameObject());
    auto& skeleton = body.AddComponent<PuppetAnimation>();
    world().FinishConstruction(body);
    probes::LevelProbe level;
    GameObject& player = world().CreateObject("Player");
    // Same height as the boss, so the expected kick has no vertical part and points along positive
    // x.
    player.transform().SetPosition({-3.0f, 5.0f});
    level.player = &player;
    // The probe is a local variable, so it has to be unregistered at the end of the test, before
    // it goes out of scope.
    world().services().Register<LevelSession>(level);
    boss.TakeDamage(5);
    EXPECT_EQ(skeleton.flash, 1.0f);
    // The red tint is already set while the flash is at full white; when the white ends, the red
    // is what remains.
    EXPECT_EQ(skeleton.tint.g, 0.0f);
    EXPECT_EQ(skeleton.nudge, (Vec2{EnemyHealth::kKick, 0.0f})) << "away from the player on its left";
    EXPECT_EQ(boss.transform().position(), (Vec2{0.0f, 5.0f}));
    // Four frames at 60 a second are about 0.067 s.
    Step(4);  // past the white's 0.05 s, inside the red's 0.2 s
    EXPECT_EQ(skeleton.flash, 0.0f);
    EXPECT_EQ(skeleton.nudge, Vec2{});
    EXPECT_EQ(skeleton.tint.r, 1.0f);
    EXPECT_EQ(skeleton.tint.g, 0.0f);
    // This hit lands while the red of the first is still running, which is the restart case.
    boss.TakeDamage(5);
    EXPECT_EQ(skeleton.flash, 1.0f);
    Step(4);
    EXPECT_EQ(skeleton.flash, 0.0f);
    // Fourteen frames, about 0.23 s, have now passed since the second hit, so the red is over as
    // well and the green channel is back to 1.
    Step(10);
    EXPECT_EQ(skeleton.tint.g, 1.0f);
    EXPECT_EQ(skeleton.flash, 0.0f);
    player.transform().SetPosition({3.0f, 5.0f});
    boss.TakeDamage(5);
    EXPECT_EQ(skeleton.nudge, (Vec2{-EnemyHealth::kKick, 0.0f})) << "and from one on its right";
    world().services().Unregister<LevelSession>(level);
}

TEST_F(EnemyGeneralBase, CoinDropsFollowTheSidesSetAndTheChance) {
    AddCoinTemplates();
    struct Case {
        bool left, right;
        int percent;
        int coins, lefts, rights;
    };
    // A side flag replaces the plain coin with its sided one, and the flags add up: both set with
    // numberCoin 3 gives three left and three right, six in all. Plain coins appear only when
    // neither is set, and a chance of 0 drops nothing.
    const Case cases[] = {
        {true, true, 100, 0, 3, 3},
        {true, false, 100, 0, 3, 0},
        {false, true, 100, 0, 0, 3},
        {false, false, 100, 3, 0, 0},
        {true, true, 0, 0, 0, 0},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Returns the previous row's coins to the pool, so the counts below belong to this row
        // alone.
        engine->pools().DespawnAll(Names::Pools::Coin);
        x += 5.0f;
        GeneralKind& g = MakeGeneral({x, 5.0f});
        g.numberCoin = 3;
        g.nbPercent = c.percent;
        g.insCoinLeft = c.left;
        g.insCoinRight = c.right;
        // Far above the 100 starting health, so one blow kills and triggers the drop.
        g.TakeDamage(1000);
        // Gives short labels such as LR100 or --100 for failure messages.
        const std::string label = std::string(c.left ? "L" : "-") + (c.right ? "R" : "-") + std::to_string(c.percent);
        EXPECT_EQ(Spawned(Names::Pools::Coin, "Coin"), c.coins) << label;
        EXPECT_EQ(Spawned(Names::Pools::Coin, "CoinLeft"), c.lefts) << label;
        EXPECT_EQ(Spawned(Names::Pools::Coin, "CoinRight"), c.rights) << label;
    }
    // Turns each collected problem line into a test failure with its own text.
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

TEST_F(EnemyGeneralBase, ADeathIsReportedOnceToTheWayAndToTheAchievementsOfTheMode) {
    Player(-5.0f);
    // The mode must be set before MakeGeneral, whose first frame scales the health: 100 times 1.5
    // is 150.
    SetMode(GameContext::HARD);
    GeneralKind& g = MakeGeneral({0.0f, 5.0f});
    EXPECT_FLOAT_EQ(g.healthEnemyStart, 150.0f) << "the base health, scaled at start";
    // Leaves 50 of 150 health, so nothing may be reported yet.
    g.TakeDamage(100);
    EXPECT_EQ(wayDeaths, 0);
    g.TakeDamage(100);
    // A further hit on the dead enemy; the counts of one below show that it reports nothing again.
    g.TakeDamage(100);
    EXPECT_TRUE(g.die);
    EXPECT_EQ(wayDeaths, 1);
    EXPECT_EQ(kills, (std::vector<int>{GameContext::HARD}));
    EXPECT_EQ(playerProbe->released, 1) << "the auto-aim looks for a new target";
    // The collider is switched off at death, so the body no longer takes part in contacts.
    EXPECT_FALSE(g.gameObject().GetComponent<BoxCollider2D>()->enabled());

    // A kind that does not hold its way up reports only the kill.
    GeneralKind& free = MakeGeneral({5.0f, 5.0f});
    free.checkEndWayEnemy = false;
    // This enemy was made under Hard, and the mode changes only before the kill. The unchanged
    // list shows that the mode is read at death, not at creation.
    SetMode(7);
    free.TakeDamage(1000);
    EXPECT_EQ(wayDeaths, 1);
    EXPECT_EQ(kills.size(), 1u) << "no achievement outside the three modes";
}

TEST_F(EnemyGeneralBase, AHitOnThePlayerPausesTheBossBoxesForOneSecondAndAgainAfterEachHit) {
    GeneralKind& g = MakeGeneral({0.0f, 5.0f});
    EXPECT_FALSE(g.HitBoxesPaused());
    world().SendMessage(g.gameObject(), "DamagePlayer");
    StepSeconds(0.5);
    // The second hit comes at 0.5 s and moves the end of the pause from 1.0 s to 1.5 s. The check
    // at 1.4 s therefore still finds it paused, and the one at 1.6 s does not.
    world().SendMessage(g.gameObject(), "DamagePlayer");
    StepSeconds(0.9);
    EXPECT_TRUE(g.HitBoxesPaused()) << "the second hit restarted the pause";
    StepSeconds(0.2);
    EXPECT_FALSE(g.HitBoxesPaused());
}

TEST_F(EnemyGeneralBase, FacingMirrorsTheScaleAndTheSpawnerSetsDirectionAndSpeedSign) {
    GeneralKind& g = MakeGeneral({0.0f, 5.0f});
    g.speed = 2.0f;
    g.SetDirStart(true);
    // A positive x scale means facing left, so turning right makes the scale negative while the
    // speed becomes positive: the two signs are opposite.
    EXPECT_LT(g.transform().localScale().x, 0.0f) << "facing right";
    EXPECT_GT(g.speed, 0.0f);
    EXPECT_FALSE(g.FacingLeft());
    g.SetDirStart(false);
    EXPECT_GT(g.transform().localScale().x, 0.0f);
    EXPECT_LT(g.speed, 0.0f);

    Player(10.0f);
    // SetDir settles the facing from the player's side. The speed is still negative from
    // SetDirStart(false), so the positive value checked below comes from SetSpeed, which follows
    // that facing.
    g.SetDir();
    EXPECT_FALSE(g.FacingLeft()) << "turned to the player on its right";
    g.SetSpeed();
    EXPECT_GT(g.speed, 0.0f);
}

// ------------------------------------------------------------------ damage boxes and relays

TEST_F(EnemyScene, ContactBoxesSendScaledOrHandedDamageAndNothingWhileThePlayerIsDead) {
    Player(0.0f);
    SetMode(GameContext::HARD);
    // Makes a trigger box on the enemy layer. The boxes stand ten units apart, so the player can
    // touch one at a time.
    auto box = [this](const char* name, float x) -> GameObject& {
        GameObject& o = world().CreateObject(name);
        o.transform().SetPosition({x, 0.75f});
        o.SetLayer(LevelLayers::Enemy);
        o.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}, Vec2{}, true);
        return o;
    };
    GameObject& unfed = box("Unfed", 20.0f);
    // A damage written to the field counts as a base value and is scaled: 10 becomes 20 in Hard.
    unfed.AddComponent<DamageEnemy>().damage = 10;
    GameObject& fed = box("Fed", 30.0f);
    // A damage handed over through SetDamage is taken as final, so 7 stays 7 even in Hard.
    fed.AddComponent<DamageEnemy>().SetDamage(7);
    GameObject& bone = box("Bone", 40.0f);
    // The bone box and the attack box below run on their own defaults; in Hard they deliver 10 and
    // 20.
    bone.AddComponent<DamageEnemyBone>();
    GameObject& attack = box("Attack", 50.0f);
    attack.AddComponent<AttackBoxEnemy>();
    Step();

    const std::pair<GameObject*, int> expected[] = {{&unfed, 20}, {&fed, 7}, {&bone, 10}, {&attack, 20}};
    for (auto [o, damage] : expected) {
        hits->damage.clear();
        MovePlayer({o->transform().position().x, 0.0f});
        Step(2);
        EXPECT_EQ(hits->damage, (std::vector<int>{damage})) << o->name();
        // Moves the player clear of all the boxes, so the next one starts with a fresh contact.
        MovePlayer({-10.0f, 0.0f});
        Step(2);
    }

    GameContext::playerDie = true;
    hits->damage.clear();
    // Back to the unfed box, which dealt 20 above; only the playerDie flag differs now.
    MovePlayer({20.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(hits->damage.empty()) << "the contact box spares a dead player";
}

TEST_F(EnemyScene, AHitBoxRelaysDamageAndFreezingToItsEnemy) {
    // Stands in for the enemy and adds up what arrives, so a message delivered twice or lost would
    // change the totals.
    struct Owner : Component {
        std::string_view TypeName() const override { return "Owner"; }
        const MessageTable& Messages() const override {
            static const MessageTable table{Answer<&Owner::TakeDamage>("TakeDamage"),
                                            Answer<&Owner::TakeFreezing>("TakeFreezing")};
            return table;
        }
        void TakeDamage(int d) { damage += d; }
        void TakeFreezing(float s) { frozen += s; }
        int damage = 0;
        float frozen = 0.0f;
    };
    GameObject& enemy = world().CreateObject("Enemy root");
    Owner& owner = enemy.AddComponent<Owner>();
    GameObject& part = world().CreateObject("Claw", &enemy);
    // This box sits two levels below the owner and finds it by the name in parentObj. The claw
    // leaves parentObj at its default and still reaches the owner, its direct parent.
    world().CreateObject("Deeper", &part).AddComponent<BoneTakeDamageEnemy>().parentObj = "Enemy root";
    part.AddComponent<BoneTakeDamageEnemy>();

    world().SendMessage(part, "TakeDamage", MessageArg::Int(12));
    // 3 from the deeper box and 12 from the claw make the 15 expected.
    world().SendMessage(*part.FindChild("Deeper"), "TakeDamage", MessageArg::Int(3));
    world().SendMessage(part, "TakeFreezing", MessageArg::Float(2.5f));
    EXPECT_EQ(owner.damage, 15);
    EXPECT_FLOAT_EQ(owner.frozen, 2.5f);
}

// ------------------------------------------------------------------ enemy bullets

TEST_F(EnemyScene, AnEnemyBulletHurtsThePlayerOnceAndGoesBackOnThePlayerOrTheGround) {
    Player(3.0f);
    GameObject* b = GameUtil::objectPoolSpawnBulletEnemy(world(), Names::Templates::BulletEnemyNormal, {0.0f, 0.8f});
    ASSERT_NE(b, nullptr);
    auto* bullet = b->GetComponent<BulletEnemyNormal>();
    bullet->damage = 6;
    bullet->speedMove = 12.0f;
    bullet->SetFlipBullet(false);
    // At 12 units a second, 20 frames would cover 4 units, enough to reach the player 3 units
    // away.
    Step(20);
    EXPECT_EQ(hits->damage, (std::vector<int>{6}));
    EXPECT_FALSE(b->activeSelf()) << "back in its pool";

    // Flying left through an enemy's hit box into a wall of ground.
    Box("Enemy", Names::Tags::Enemy, LevelLayers::Enemy, {-2.0f, 0.8f}, {0.6f, 1.0f}, true);
    Box("Wall", Names::Tags::Ground, LevelLayers::Ground, {-4.0f, 1.0f}, {0.5f, 3.0f});
    GameObject* left = GameUtil::objectPoolSpawnBulletEnemy(world(), Names::Templates::BulletEnemyNormal, {0.0f, 0.8f});
    left->GetComponent<BulletEnemyNormal>()->SetFlipBullet(true);
    Step(8);
    EXPECT_TRUE(left->activeSelf()) << "enemies do not stop their own side's bullets";
    Step(20);
    EXPECT_FALSE(left->activeSelf());
    // Still the single hit from the first bullet: the one flying left, away from the player, added
    // none.
    EXPECT_EQ(hits->damage.size(), 1u);
}

TEST_F(EnemyScene, AGeneralBulletScalesItsBaseDamageAtTheHitAndKeepsTheBase) {
    Player(1.0f);
    SetMode(GameContext::HARD);
    GameObject& o = world().CreateObject("Turret shot");
    o.SetLayer(LevelLayers::EnemyBullet);
    o.transform().SetPosition({0.0f, 0.8f});
    o.AddComponent<BoxCollider2D>(Vec2{0.2f, 0.2f}, Vec2{}, true);
    auto& added = o.AddComponent<BulletGeneral>();
    // The base value. Hard doubles it to the 6 the player receives, while the field itself must
    // stay 3; writing the scaled value back would scale it again at a later hit.
    added.damage = 3;
    // The shot is not pooled here, so it is gone once it has hit: hold it weakly.
    Ref<BulletGeneral> shot(added.handle());
    // Copied before each step, because the shot may no longer exist to be asked after the step in
    // which it hits.
    int baseAtHit = 0;
    // Ends at the first hit or when the shot is gone, with 30 frames as the limit. The handle is
    // looked up afresh each time instead of keeping a pointer across Step.
    for (int i = 0; i < 30 && hits->damage.empty() && shot.Get(); ++i) {
        shot.Get()->speed = 6.0f;
        shot.Get()->Move();
        baseAtHit = shot.Get()->damage;
        Step();
    }
    EXPECT_EQ(hits->damage, (std::vector<int>{6}));
    EXPECT_EQ(baseAtHit, 3);
    if (BulletGeneral* still = shot.Get()) {
        EXPECT_EQ(still->damage, 3);
    }
}

// ------------------------------------------------------------------ motion and test spawners

TEST_F(EnemyScene, TheMotionStepEasesTowardTheWantedSpeedAndJumpsAtTheSetHeight) {
    // The jump speed is the square root of 2 times height times gravity: 2 * 3 * 25 is 150, root
    // 12.247. The hop leaves out the factor 2: the root of 75 is 8.660.
    EXPECT_NEAR(EnemyMotion::JumpSpeed(3.0f, -25.0f), 12.247f, 1e-3f);
    EXPECT_NEAR(EnemyMotion::HopSpeed(3.0f, -25.0f), 8.660f, 1e-3f);

    Floor();
    GameObject& body = world().CreateObject("Body");
    body.transform().SetPosition({0.0f, 0.0f});
    body.AddComponent<BoxCollider2D>(Vec2{0.5f, 1.0f}, Vec2{0.0f, 0.5f});
    auto& mover = body.AddComponent<CharacterMover>();
    mover.platformMask = LevelLayers::Solid;
    Vec2 v{};
    // A few frames with no wanted speed let the body settle on the floor. The grounded check that
    // follows is an assert because the next step's expected value holds only on the ground.
    for (int i = 0; i < 3; ++i) EnemyMotion::Step(body, v, 0.0f, -25.0f, 20.0f, 5.0f, kFrame);
    ASSERT_TRUE(EnemyMotion::Grounded(body));
    // Ground damping 20: a third of the way to the wanted speed in one frame.
    EnemyMotion::Step(body, v, 6.0f, -25.0f, 20.0f, 5.0f, kFrame);
    // 6 * 20 / 60 is 2; using the 5 passed beside the 20 would give 0.5, so this also shows which
    // damping was applied.
    EXPECT_NEAR(v.x, 6.0f * 20.0f / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(v.y, 0.0f) << "the ground holds it";
}

TEST_F(EnemyScene, TheWalkerTestSpawnerStartsAfterOneSecondAndRepeatsEveryTwo) {
    GameObject& o = world().CreateObject("EnemyManager");
    o.transform().SetPosition({4.0f, 2.0f});
    o.AddComponent<EnemyManager>();
    StepSeconds(0.9);
    EXPECT_EQ(Spawned(Names::Pools::EnemyPool, Names::Templates::EnemySpider), 0);
    // At 1.1 s the first spawn, due at 1 s, has happened; two seconds later, at 3.1 s, the one due
    // at 3 s has as well.
    StepSeconds(0.2);
    EXPECT_EQ(Spawned(Names::Pools::EnemyPool, Names::Templates::EnemySpider), 1);
    StepSeconds(2.0);
    EXPECT_EQ(Spawned(Names::Pools::EnemyPool, Names::Templates::EnemySpider), 2);

    // The blade spawner makes its first on its first frame, then one every two seconds.
    world().CreateObject("TestEnemy").AddComponent<TestEnemy>();
    Step();
    EXPECT_EQ(Spawned(Names::Pools::EnemyPool, Names::Templates::BladeEnemy), 1);
    // Spawns at 0, 2 and 4 s make three; the extra 0.1 s keeps the check away from the moment of
    // the third.
    StepSeconds(4.1);
    EXPECT_EQ(Spawned(Names::Pools::EnemyPool, Names::Templates::BladeEnemy), 3);
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

TEST_F(EnemyScene, ASinePathFlyerWavesFromItsStartAndCountsForTheWayUnlessToldNot) {
    Player(-20.0f);
    GameObject& o = world().CreateObject("Flyer");
    o.transform().SetPosition({2.0f, 4.0f});
    auto& fly = o.AddComponent<FlyFrameGeneral>();
    fly.startHealth = 20.0f;
    Step();
    // MoveSin is called once per frame by the test; 30 frames make the half second used in the
    // expected position.
    for (int i = 0; i < 30; ++i) {
        fly.MoveSin();
        Step();
    }
    // Half a second along, its x scale positive: drifting left.
    EXPECT_NEAR(o.transform().position().x, 2.0f - 0.5f * 3.0f, 0.02f);
    // The sine's argument is 0.5 * 3 * 1.2 = 1.8, whose sine is about 0.974, so the expected
    // height is about 4 + 1.17 = 5.17.
    EXPECT_NEAR(o.transform().position().y, 4.0f + 1.2f * std::sin(0.5f * 3.0f * 1.2f), 0.05f);

    // 15 of 20 health leaves 5, the second hit kills, and the third strikes a dead flyer: way,
    // kill and explosion must each still count one.
    fly.TakeDamage(15);
    EXPECT_FALSE(fly.die);
    fly.TakeDamage(15);
    fly.TakeDamage(15);
    EXPECT_TRUE(fly.die);
    EXPECT_EQ(wayDeaths, 1);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(Spawned(Names::Pools::ObjectPool, Names::Templates::ExplosionC), 1);
}

}  // namespace
}  // namespace sv::enemytest
