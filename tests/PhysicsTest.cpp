// The physics promises: contacts delivered after the step to both objects with the other's tag,
// the layer matrix, exits when a collider goes away, casts and overlaps, bodies and time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/EdgeCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/RecordJson.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {
namespace {

using Journal = std::vector<std::string>;

// Writes "<object> <event> <other's tag>" for every contact notification its object receives.
class ContactLog : public Component {
public:
    // The journal belongs to the test and has to outlive the notifications. The default
    // constructor leaves the pointer null, and Note then writes nothing.
    explicit ContactLog(Journal* journal) : journal_(journal) {}
    ContactLog() = default;
    std::string_view TypeName() const override { return "ContactLog"; }

    void OnTriggerEnter2D(Collider2D& other) override {
        Note("enter", other);
        // Called after the note, so the journal shows the enter before anything the hook causes.
        // An empty function is skipped.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
    void OnCollisionEnter2D(Collider2D& other) override { Note("hit", other); }
    void OnCollisionExit2D(Collider2D& other) override { Note("part", other); }

    std::function<void(Collider2D&)> onEnter;

private:
    void Note(const char* what, Collider2D& other) {
        if (journal_) journal_->push_back(gameObject().name() + " " + what + " " + other.gameObject().tag());
    }
    Journal* journal_ = nullptr;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // The name doubles as the tag, which is what ContactLog writes for the other side. No
    // ContactLog is added here: an object made this way is heard of only through those it meets.
    GameObject& Make(const std::string& name, Vec2 position, int layer = 0) {
        GameObject& o = world.CreateObject(name);
        o.SetTag(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        return o;
    }
    // A kinematic trigger circle, as the player's bullets are.
    GameObject& Bullet(Vec2 position, int layer = 0) {
        GameObject& o = Make("Bullet", position, layer);
        o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        o.AddComponent<CircleCollider2D>(0.25f, Vec2{}, true);
        o.AddComponent<ContactLog>(&journal);
        return o;
    }
    // No Rigidbody2D, so the box is static. It is solid, but a bullet's trigger against it still
    // gives trigger events, not collisions.
    GameObject& Enemy(Vec2 position, int layer = 0) {
        GameObject& o = Make("Enemy", position, layer);
        o.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
        o.AddComponent<ContactLog>(&journal);
        return o;
    }
    // Hands over the lines since the last call and leaves the journal empty, so each expectation
    // covers only the steps just run. Called for its effect alone, it drops lines a test does not
    // care about.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }

    World world;
    // Constructed from world and therefore declared after it.
    Physics2D physics{world};
    Journal journal;
};

// ---------------------------------------------------------------- trigger delivery

TEST_F(PhysicsTest, TriggerEnterStayExitReachBothObjectsWithTheOthersTag) {
    // y=0:  o-->   o-->   o-->   [ Enemy ]      the bullet (r 0.25) steps 0.5 right per frame
    //       x=0                  1.5 .. 2.5
    GameObject& enemy = Enemy({2.0f, 0.0f});
    // Created after the enemy, and the enemy's line comes first in each pair below.
    GameObject& bullet = Bullet({0.0f, 0.0f});
    (void)enemy;
    // The enemy covers x 1.5 to 2.5. At x 1.0 the bullet's rim reaches 1.25, still short; at 1.5
    // it reaches 1.75 and enters; at 3.0 its left rim is at 2.75 and it has left.
    const std::vector<Journal> expected = {
        {},                                        // x 0.5
        {},                                        // x 1.0
        {"Enemy enter Bullet", "Bullet enter Enemy"},  // x 1.5
        {"Enemy stay Bullet", "Bullet stay Enemy"},    // x 2.0
        {"Enemy stay Bullet", "Bullet stay Enemy"},    // x 2.5
        {"Enemy exit Bullet", "Bullet exit Enemy"},    // x 3.0
        {},                                        // x 3.5
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        // The move alone must tell no one anything: the overlap is noticed by the step, which is
        // why the journal is checked between the two.
        bullet.transform().Translate({0.5f, 0.0f});
        EXPECT_TRUE(journal.empty()) << "nothing is told before the step";
        world.Step();
        EXPECT_EQ(Take(), expected[frame]) << "frame " << frame;
    }
}

TEST_F(PhysicsTest, SolidContactsNeedADynamicBodyAndReportBothSides) {
    // A dynamic crate falls onto static ground and is then lifted away.
    GameObject& ground = Make("Ground", {0.0f, -0.5f});
    ground.AddComponent<BoxCollider2D>(Vec2{10.0f, 1.0f});
    ground.AddComponent<ContactLog>(&journal);
    GameObject& crate = Make("Crate", {0.0f, 1.0f});
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    crate.AddComponent<ContactLog>(&journal);
    // The drop of 0.75 takes about 24 steps and the rest is spent lying on the ground. ContactLog
    // records no lasting collisions, so one pair of hits is all that may remain.
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_EQ(Take(), (Journal{"Ground hit Crate", "Crate hit Ground"}));
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f) << "rests on the ground";

    // Setting the position lifts the crate out of contact at once, but the parting is told by the
    // next step.
    crate.transform().SetPosition({0.0f, 5.0f});
    world.Step();
    EXPECT_EQ(Take(), (Journal{"Ground part Crate", "Crate part Ground"}));

    // Static against kinematic never touches.
    GameObject& lift = Make("Lift", {0.0f, 0.25f});
    lift.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    // The lift spans y 0 to 0.5 and so stands right on the ground's top. It has no ContactLog
    // itself; the ground has one and would write any contact.
    lift.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    world.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ReceiversMayChangeThePhysicsWhileContactsAreDelivered) {
    GameObject& enemy = Enemy({0.0f, 0.0f});
    GameObject& bullet = Bullet({0.0f, 0.0f});
    // On its hit the bullet spawns a spark trigger and switches the enemy's collider off.
    bullet.GetComponent<ContactLog>()->onEnter = [&](Collider2D&) {
        // The spark is created while contacts are being delivered, so it can first be met in the
        // following step. Switching the enemy's collider off ends a contact both sides have
        // already heard of, so both exits come within this same step.
        GameObject& spark = Make("Spark", {0.0f, 0.0f});
        spark.AddComponent<CircleCollider2D>(0.5f, Vec2{}, true);
        enemy.GetComponent<BoxCollider2D>()->SetEnabled(false);
    };
    world.Step();
    EXPECT_EQ(Take(), (Journal{"Enemy enter Bullet", "Bullet enter Enemy", "Enemy exit Bullet", "Bullet exit Enemy"}));
    world.Step();
    // Only the bullet has a ContactLog, so the spark's side is silent. The hook runs for this
    // enter too and makes a second spark, which this step does not yet meet.
    EXPECT_EQ(Take(), (Journal{"Bullet enter Spark"}));
}

// Every side that heard an enter hears exactly one exit, and nobody hears of a contact whose
// collider was switched off before they were told.
TEST_F(PhysicsTest, ABulletThatDespawnsOnItsHitLeavesNoOneWaiting) {
    // The order of creation decides who is told first, and that decides what is owed: a side that
    // has heard the enter gets an exit unless it is itself switched off, and a side that has not
    // heard it gets nothing.
    struct Case {
        bool enemyFirst;
        Journal expected;
    };
    const Case cases[] = {
        // The enemy hears first; the bullet's despawn then owes it the exit.
        {true, {"Enemy enter Bullet", "Bullet enter Enemy", "Enemy exit Bullet"}},
        // The bullet hears first and despawns before the enemy is told anything.
        {false, {"Bullet enter Enemy"}},
    };
    for (const Case& c : cases) {
        World w;
        Physics2D p(w);
        Journal log;
        auto make = [&](const char* name, bool trigger) -> GameObject& {
            GameObject& o = w.CreateObject(name);
            o.SetTag(name);
            // The flag that makes the box a trigger also gives the object its kinematic body, so
            // the enemy stays a solid static box.
            if (trigger) o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            o.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}, Vec2{}, trigger);
            o.AddComponent<ContactLog>(&log);
            return o;
        };
        GameObject* bullet = nullptr;
        if (c.enemyFirst) {
            make("Enemy", false);
            bullet = &make("Bullet", true);
        } else {
            bullet = &make("Bullet", true);
            make("Enemy", false);
        }
        bullet->GetComponent<ContactLog>()->onEnter = [bullet](Collider2D&) { bullet->SetActive(false); };
        w.Step();
        // The second step would bring out an exit sent late or a second enter.
        w.Step();
        EXPECT_EQ(log, c.expected) << (c.enemyFirst ? "enemy first" : "bullet first");
    }
}

TEST_F(PhysicsTest, ACollidersExitsAreSentWhenItGoesAway) {
    // Each case starts from a bullet resting inside the enemy, applies one way of going away and
    // compares what follows. The act takes the world as well, because destruction goes through it.
    struct Case {
        const char* name;
        std::function<void(World&, GameObject&)> act;
        // What the enemy and the bullet hear, from the act through the next frame.
        Journal expected;
    };
    const Case cases[] = {
        {"collider disabled", [](World&, GameObject& b) { b.GetComponent<CircleCollider2D>()->SetEnabled(false); },
         {"Enemy exit Bullet", "Bullet exit Enemy"}},
        {"rigidbody disabled", [](World&, GameObject& b) { b.GetComponent<Rigidbody2D>()->SetEnabled(false); },
         {"Enemy exit Bullet", "Bullet exit Enemy"}},
        // A switched-off object hears nothing itself.
        {"object deactivated", [](World&, GameObject& b) { b.SetActive(false); }, {"Enemy exit Bullet"}},
        {"parent deactivated", [](World&, GameObject& b) { b.parent()->SetActive(false); }, {"Enemy exit Bullet"}},
        // Destruction waits for the end of the frame; the step before it still overlaps.
        {"object destroyed", [](World& w, GameObject& b) { w.Destroy(b); }, {"Enemy stay Bullet", "Enemy exit Bullet"}},
        {"collider destroyed",
         [](World& w, GameObject& b) { w.Destroy(*b.GetComponent<CircleCollider2D>()); },
         {"Enemy stay Bullet", "Bullet stay Enemy", "Enemy exit Bullet", "Bullet exit Enemy"}},
    };
    for (const Case& c : cases) {
        World w;
        Physics2D p(w);
        Journal log;
        GameObject& enemy = w.CreateObject("Enemy");
        enemy.SetTag("Enemy");
        enemy.AddComponent<BoxCollider2D>();
        enemy.AddComponent<ContactLog>(&log);
        // The parent is there for the case that deactivates b.parent(); the other cases leave it
        // alone.
        GameObject& holder = w.CreateObject("Holder");
        GameObject& bullet = w.CreateObject("Bullet", &holder);
        bullet.SetTag("Bullet");
        bullet.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        bullet.AddComponent<CircleCollider2D>(0.25f, Vec2{}, true);
        bullet.AddComponent<ContactLog>(&log);
        w.Step();
        // The cases only make sense once both sides have heard the enter, so a failure here ends
        // the test instead of producing misleading exits.
        ASSERT_EQ(log, (Journal{"Enemy enter Bullet", "Bullet enter Enemy"})) << c.name;
        log.clear();

        // The journal was cleared before the act, so an exit counts whether it is sent by the act
        // itself or by a later step. Two steps are needed because a destroyed bullet still gives a
        // stay in the first.
        c.act(w, bullet);
        w.Step();
        w.Step();
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(PhysicsTest, AReenabledColliderEntersAgainAndAResizedOneKeepsItsContact) {
    Enemy({0.0f, 0.0f});
    GameObject& bullet = Bullet({0.0f, 0.0f});
    auto& circle = *bullet.GetComponent<CircleCollider2D>();
    world.Step();
    // Drops the first enters, so the next check shows only what the new radius causes: stays, with
    // no exit and enter in between.
    Take();

    circle.SetRadius(0.4f);  // rebuilding the shape is not leaving
    world.Step();
    EXPECT_EQ(Take(), (Journal{"Enemy stay Bullet", "Bullet stay Enemy"}));

    circle.SetEnabled(false);
    // Drops whatever switching off wrote. The check after the next step is about the fresh enter
    // alone.
    Take();
    circle.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"Enemy enter Bullet", "Bullet enter Enemy"}));
}

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhichLayersMeet) {
    // Names are only labels for numbers: the lookup goes both ways, and an unknown name gives -1,
    // which is no layer. GetMask sets one bit for each name. Layer 0 has the name "Default"
    // without being given one.
    physics.SetLayerName(8, "PlayerBullet");
    physics.SetLayerName(9, "Enemy");
    EXPECT_EQ(physics.NameToLayer("Enemy"), 9);
    EXPECT_EQ(physics.NameToLayer("Nothing"), -1);
    EXPECT_EQ(physics.GetMask({"PlayerBullet", "Enemy"}), LayerBit(8) | LayerBit(9));
    EXPECT_EQ(physics.LayerToName(0), "Default");

    // The ignored pairs are applied to a new world for each row, so no row inherits another's
    // matrix. The fourth row shows that ignoring 8 against 8 leaves 8 against 9 alone.
    struct Case {
        int bulletLayer;
        int enemyLayer;
        std::vector<std::pair<int, int>> ignored;
        bool meet;
    };
    const Case cases[] = {
        {0, 0, {}, true},
        {8, 9, {{8, 9}}, false},
        {8, 9, {{9, 8}}, false},  // the matrix is symmetric
        {8, 9, {{8, 8}}, true},
        {8, 8, {{8, 8}}, false},
    };
    for (const Case& c : cases) {
        World w;
        Physics2D p(w);
        for (auto [a, b] : c.ignored) p.IgnoreLayerCollision(a, b);
        Journal log;
        GameObject& enemy = w.CreateObject("Enemy");
        enemy.SetLayer(c.enemyLayer);
        enemy.AddComponent<BoxCollider2D>();
        enemy.AddComponent<ContactLog>(&log);
        GameObject& bullet = w.CreateObject("Bullet");
        bullet.SetLayer(c.bulletLayer);
        // Neither object has a Rigidbody2D here, and the trigger is still expected to meet the
        // box. Only the enemy keeps a log, so one line in it is enough to show a meeting.
        bullet.AddComponent<CircleCollider2D>(0.25f, Vec2{}, true);
        w.Step();
        EXPECT_EQ(!log.empty(), c.meet) << c.bulletLayer << "/" << c.enemyLayer;
    }
}

TEST_F(PhysicsTest, ChangingLayersOrTheMatrixAppliesToSolidBodiesAtTheNextStep) {
    // A crate on layer 3 falls through ground on layer 4 once the two stop meeting.
    GameObject& ground = Make("Ground", {0.0f, -0.5f}, 4);
    ground.AddComponent<BoxCollider2D>(Vec2{10.0f, 1.0f});
    GameObject& crate = Make("Crate", {0.0f, 0.3f}, 3);
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    // From y 0.3 the crate drops 0.05 and rests with its centre half its height above the ground's
    // top at 0.
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);

    // The pair is already in contact when the matrix changes, so the existing contact has to be
    // given up as well. Sixty steps of free fall are nearly 5 units, far past the -1 checked
    // below.
    physics.IgnoreLayerCollision(3, 4);
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_LT(crate.transform().position().y, -1.0f);

    crate.transform().SetPosition({0.0f, 0.3f});
    // The crate has been falling for a second. Without clearing its velocity it would come back to
    // y 0.3 at almost 10 units a second.
    crate.GetComponent<Rigidbody2D>()->SetVelocity({});
    crate.SetLayer(5);
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f) << "layer 5 meets layer 4";
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsTest, LineCastsFindTheFirstOrEveryColliderWithNormals) {
    // y=0:  start -> [Wall 1.5..2.5]  (trigger 2.75..3.25)  [Crate 3.5..4.5]  [Wall 5.5..6.5]
    Make("Wall", {2.0f, 0.0f}, 8).AddComponent<BoxCollider2D>();
    Make("Zone", {3.0f, 0.0f}, 8).AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}, Vec2{}, true);
    Make("Crate", {4.0f, 0.0f}, 9).AddComponent<BoxCollider2D>();
    Make("Wall", {6.0f, 0.0f}, 8).AddComponent<BoxCollider2D>();
    world.Step();

    RaycastHit2D first = physics.Linecast({0.0f, 0.0f}, {10.0f, 0.0f});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->gameObject().tag(), "Wall");
    EXPECT_NEAR(first.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(first.distance, 1.5f, 1e-4f);
    EXPECT_EQ(first.normal, (Vec2{-1.0f, 0.0f}));

    // Coming from the right, the first face met is that of the last wall, at x 6.5, and the normal
    // points back along the ray. From x 10 a ray of length 3 ends at x 7 and misses it.
    RaycastHit2D back = physics.Raycast({10.0f, 0.0f}, {-1.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back.point.x, 6.5f, 1e-4f);
    EXPECT_EQ(back.normal, (Vec2{1.0f, 0.0f}));
    EXPECT_FALSE(physics.Raycast({10.0f, 0.0f}, {-1.0f, 0.0f}, 3.0f)) << "too short";

    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<float> distances;
    };
    // Walls and zone are on layer 8, the crate on layer 9. The zone at 2.75 therefore needs both
    // its layer in the mask and triggers included. The lists also fix the order, nearest first.
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Ignore, {1.5f, 3.5f, 5.5f}},
        {kAllLayers, QueryTriggers::Include, {1.5f, 2.75f, 3.5f, 5.5f}},
        {LayerBit(8), QueryTriggers::Ignore, {1.5f, 5.5f}},
        {LayerBit(9), QueryTriggers::Include, {3.5f}},
        {LayerBit(2), QueryTriggers::Include, {}},
    };
    // One vector serves all rows, so each call must replace the earlier hits; the last row expects
    // it to end up empty.
    std::vector<RaycastHit2D> hits;
    for (const Case& c : cases) {
        int n = physics.LinecastAll({0.0f, 0.0f}, {10.0f, 0.0f}, hits, c.mask, c.triggers);
        std::vector<float> distances;
        // Rounded to hundredths, so a distance a few bits off 2.75 still equals the listed value
        // when the vectors are compared.
        for (const RaycastHit2D& h : hits) distances.push_back(std::round(h.distance * 100.0f) / 100.0f);
        EXPECT_EQ(n, static_cast<int>(hits.size()));
        EXPECT_EQ(distances, c.distances) << "mask " << c.mask;
    }
    EXPECT_FALSE(physics.Linecast({0.0f, 0.0f}, {0.0f, 0.0f})) << "an empty line hits nothing";
}

TEST_F(PhysicsTest, EdgesHoldFromBothSidesAndConcavePolygonsKeepTheirNotch) {
    //        |   |  <- U-shaped polygon, inner floor at y=1
    //        |___|
    //   ------------  edge at y=-1
    Make("Edge", {0.0f, -1.0f}).AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-5.0f, 0.0f}, {5.0f, 0.0f}});
    std::vector<Vec2> u{{-2.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 3.0f}, {1.0f, 3.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f},
                        {-1.0f, 3.0f}, {-2.0f, 3.0f}};
    Make("Cup", {0.0f, 0.0f}).AddComponent<PolygonCollider2D>(u);
    world.Step();

    // At x 4 the line passes beside the cup, which ends at x 2, and crosses only the edge. The
    // normal faces the side the line came from, so it flips with the direction.
    RaycastHit2D fromAbove = physics.Linecast({4.0f, 0.0f}, {4.0f, -3.0f});
    RaycastHit2D fromBelow = physics.Linecast({4.0f, -3.0f}, {4.0f, 0.0f});
    ASSERT_TRUE(fromAbove);
    ASSERT_TRUE(fromBelow);
    EXPECT_EQ(fromAbove.normal, (Vec2{0.0f, 1.0f}));
    EXPECT_EQ(fromBelow.normal, (Vec2{0.0f, -1.0f}));

    // Straight down the middle of the notch the first surface is the inner floor at y 1. Filling
    // the outline to its convex hull would stop the line at y 3.
    RaycastHit2D intoNotch = physics.Linecast({0.0f, 5.0f}, {0.0f, -0.5f});
    ASSERT_TRUE(intoNotch);
    EXPECT_EQ(intoNotch.collider->gameObject().tag(), "Cup");
    EXPECT_NEAR(intoNotch.point.y, 1.0f, 1e-4f);

    // The pieces are convex, fit a Box2D polygon and cover the outline's area.
    auto pieces = PolygonCollider2D::Decompose(u);
    float area = 0.0f;
    for (const auto& piece : pieces) {
        // Eight is the most vertices a Box2D polygon takes by default.
        EXPECT_LE(piece.size(), 8u);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            // The cross product of two successive edges is not negative where a counterclockwise
            // outline turns left or goes straight on, so this holds at each corner of a convex
            // piece. The small margin allows for float error.
            EXPECT_GE((b - a).x * (c - b).y - (b - a).y * (c - b).x, -1e-5f);
            // Adds up twice the signed area by the shoelace formula, hence the half below. The
            // outline is 4 by 3 less a notch of 2 by 2: 12 - 4 = 8. Pieces that overlapped or left
            // a gap would change the sum.
            area += a.x * b.y - b.x * a.y;
        }
    }
    EXPECT_NEAR(area * 0.5f, 8.0f, 1e-4f);
    EXPECT_TRUE(PolygonCollider2D::Decompose({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}}).empty()) << "no area";
}

TEST_F(PhysicsTest, CircleOverlapFindsEveryColliderInReach) {
    // Around the origin: a solid circle, a trigger box to the right, a box above on layer 9.
    Make("Ball", {0.0f, 0.0f}).AddComponent<CircleCollider2D>(0.5f);
    // Its near face is 0.75 from the origin, and the crate's lower face is 0.95 away, so a radius
    // of 1.2 reaches both and 0.3 reaches neither.
    Make("Zone", {1.0f, 0.0f}).AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}, Vec2{}, true);
    Make("Crate", {0.0f, 1.2f}, 9).AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    Make("Far", {5.0f, 5.0f}).AddComponent<BoxCollider2D>();
    world.Step();

    struct Case {
        Vec2 center;
        float radius;
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<std::string> found;
    };
    // The radius of 0.3 lies wholly inside the ball, whose rim is at 0.5: a circle that crosses no
    // outline still counts as an overlap.
    const Case cases[] = {
        {{0.0f, 0.0f}, 1.2f, kAllLayers, QueryTriggers::Include, {"Ball", "Zone", "Crate"}},
        {{0.0f, 0.0f}, 1.2f, kAllLayers, QueryTriggers::Ignore, {"Ball", "Crate"}},
        {{0.0f, 0.0f}, 1.2f, ~LayerBit(9), QueryTriggers::Include, {"Ball", "Zone"}},
        {{0.0f, 0.0f}, 0.3f, kAllLayers, QueryTriggers::Include, {"Ball"}},
        {{2.5f, 2.5f}, 0.5f, kAllLayers, QueryTriggers::Include, {}},
    };
    std::vector<Collider2D*> results;
    for (const Case& c : cases) {
        physics.OverlapCircleAll(c.center, c.radius, results, c.mask, c.triggers);
        std::vector<std::string> names;
        for (Collider2D* r : results) names.push_back(r->gameObject().name());
        // Compared as lists, so the order of the results matters too; here it is the order of
        // creation.
        EXPECT_EQ(names, c.found) << "radius " << c.radius;
    }
    Collider2D* one = physics.OverlapCircle({1.0f, 0.0f}, 0.1f);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->gameObject().name(), "Zone");
}

// Shapes deep in each other are answered without Box2D's distance search; those near touching
// must still be answered as Box2D does: boxes carry a 0.01 skin, so two meet across a gap under
// 0.02 but not corner to corner across a diagonal gap over it.
TEST_F(PhysicsTest, OverlapsAtTheSkinsEdgeAreAnsweredAsBox2DDoes) {
    Make("Block", {0.0f, 0.0f}).AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f});
    // The same box as a trigger, 10 units away so that one query cannot reach both targets. Solid
    // and trigger must give the same answers, and a count of 1 can only mean the target being
    // asked about.
    Make("Zone", {10.0f, 0.0f}).AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f}, Vec2{}, true);
    world.Step();
    struct Case {
        Vec2 offset;  // of a 1x1 box's centre from the block's (and the zone's) corner side
        float angle;
        bool meets;
    };
    // The block's face is at 1 and the query box reaches 0.5, so a centre at 1.515 leaves a gap of
    // 0.015. Turned by 45 degrees the box reaches half its diagonal, 0.707: from 1.72 its point
    // comes to 1.013, inside the 0.02 of both skins, and from 1.735 to 1.028, outside.
    const Case boxes[] = {
        {{1.3f, 0.0f}, 0.0f, true},      // deep
        {{1.515f, 0.0f}, 0.0f, true},    // 0.015 apart: inside both skins
        {{1.525f, 0.0f}, 0.0f, false},   // 0.025 apart
        {{1.51f, 1.51f}, 0.0f, true},    // corners 0.014 apart diagonally
        {{1.515f, 1.515f}, 0.0f, false}, // corners 0.021 apart: the skins' rounded corners miss
        {{1.2f, 1.2f}, 45.0f, true},     // turned, deep
        {{1.72f, 0.0f}, 45.0f, true},    // turned, its point 0.013 from the face: inside the skins
        {{1.735f, 0.0f}, 45.0f, false},  // turned, its point 0.028 from the face
    };
    std::vector<Collider2D*> results;
    for (const char* target : {"Block", "Zone"}) {
        const Vec2 at = std::string(target) == "Block" ? Vec2{0.0f, 0.0f} : Vec2{10.0f, 0.0f};
        for (const Case& c : boxes) {
            // The offset counts from the target's centre. At 1.3 the query box starts at 0.8,
            // which is 0.2 deep in the target.
            physics.OverlapBoxAll(at + c.offset, {1.0f, 1.0f}, c.angle, results);
            EXPECT_EQ(results.size(), c.meets ? 1u : 0u) << target << " box at " << c.offset.x << "," << c.offset.y;
        }
        // Here only the target's skin counts, so the circle reaches 0.25 + 0.01 = 0.26. At (1.17,
        // 1.17) the corner is 0.17 away on each axis, 0.240 in all, and at (1.19, 1.19) it is
        // 0.269. The angle plays no part for circles.
        const Case circles[] = {
            {{0.9f, 0.9f}, 0.0f, true},     // centre inside
            {{1.25f, 0.0f}, 0.0f, true},    // rim 0.005 past the face: inside the skin
            {{1.27f, 0.0f}, 0.0f, false},   // rim 0.01 short of the skin
            {{1.17f, 1.17f}, 0.0f, true},   // 0.24 from the corner
            {{1.19f, 1.19f}, 0.0f, false},  // 0.269 from it: inside the bounds, outside the corner
        };
        for (const Case& c : circles) {
            physics.OverlapCircleAll(at + c.offset, 0.25f, results);
            EXPECT_EQ(results.size(), c.meets ? 1u : 0u) << target << " circle at " << c.offset.x << "," << c.offset.y;
        }
    }
}

TEST_F(PhysicsTest, AMirroredObjectMirrorsItsColliderOffset) {
    // A character facing left (x scale -1) carries its hit box on its left.
    GameObject& hero = Make("Hero", {0.0f, 0.0f});
    // The box covers x 0.75 to 1.25 while the hero faces right. It is a trigger, and OverlapPoint
    // finds it without being asked to include triggers.
    hero.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}, Vec2{1.0f, 0.0f}, true);
    world.Step();
    EXPECT_NE(physics.OverlapPoint({1.0f, 0.0f}), nullptr);
    // The offset of 1 becomes -1 and the box moves to x -1.25 to -0.75. Checking both points shows
    // that it moved rather than being doubled or lost.
    hero.transform().SetLocalScale({-1.0f, 1.0f});
    world.Step();
    EXPECT_EQ(physics.OverlapPoint({1.0f, 0.0f}), nullptr);
    EXPECT_NE(physics.OverlapPoint({-1.0f, 0.0f}), nullptr);
}

// ---------------------------------------------------------------- bodies and time

TEST_F(PhysicsTest, BodyTypesSwitchAtRunTime) {
    GameObject& crate = Make("Crate", {0.0f, 10.0f});
    auto& body = crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    const float dt = 1.0f / 60.0f, g = -9.81f;
    // Falling for n steps from rest: y drops by g dt^2 n(n+1)/2.
    auto fall = [&](int n) { return g * dt * dt * static_cast<float>(n * (n + 1)) * 0.5f; };
    struct Phase {
        std::function<void()> act;
        int steps;
        Vec2 expected;
    };
    // The phases run in order on one body, each starting where the last one ended. Sixty steps of
    // falling give 9.81 / 3600 * 1830 = 4.987, so the crate is held at y 5.013; the smooth
    // formula's 4.905 would miss the tolerance of 0.001. Kinematic at speed 3 for 30 steps adds
    // 1.5 to x. The last phase clears that velocity, or x would go on growing.
    const Phase phases[] = {
        {[] {}, 60, {0.0f, 10.0f + fall(60)}},
        {[&] { body.SetBodyType(RigidbodyType2D::Static); }, 30, {0.0f, 10.0f + fall(60)}},
        {[&] {
             body.SetBodyType(RigidbodyType2D::Kinematic);
             body.SetVelocity({3.0f, 0.0f});
         },
         30, {1.5f, 10.0f + fall(60)}},
        {[&] {
             body.SetBodyType(RigidbodyType2D::Dynamic);
             body.SetVelocity({});
         },
         30, {1.5f, 10.0f + fall(60) + fall(30)}},
    };
    for (const Phase& phase : phases) {
        phase.act();
        for (int i = 0; i < phase.steps; ++i) world.Step();
        Vec2 p = crate.transform().position();
        EXPECT_NEAR(p.x, phase.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, phase.expected.y, 1e-3f);
        EXPECT_EQ(body.position(), p) << "the transform follows the body";
    }
}

TEST_F(PhysicsTest, TemplateSettingsAndComponentOrderGiveTheSameBody) {
    // Built as a template is: components first, settings read, then brought to life at once.
    GameObject& built = Make("Built", {0.0f, 0.0f});
    // Between this call and FinishConstruction the settings are read into components that are not
    // yet live, so the collider can come before its body and the body type can still change.
    world.BeginConstruction(built);
    auto& box = built.AddComponent<BoxCollider2D>();  // the collider before the body
    auto& body = built.AddComponent<Rigidbody2D>();
    // FromJson gives back something that tests true when reading fails, so false means the
    // settings were taken.
    ASSERT_FALSE(RecordJson::FromJson(R"({"size": [2, 0.5], "isTrigger": true})", box));
    ASSERT_FALSE(RecordJson::FromJson(R"({"bodyType": "Kinematic", "gravityScale": 0})", body));
    world.FinishConstruction(built);
    // Checked before any step has run: finishing the construction alone has to make the collider
    // live with the size that was read.
    EXPECT_TRUE(box.isLive());
    EXPECT_NEAR(box.bounds().size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.bounds().size().y, 0.5f, 1e-5f);
    EXPECT_EQ(body.bodyType(), RigidbodyType2D::Kinematic);

    // Read again while alive (a level file overriding it): applied at once.
    ASSERT_FALSE(RecordJson::FromJson(R"({"bodyType": "Dynamic", "gravityScale": 1})", body));
    ASSERT_FALSE(RecordJson::FromJson(R"({"isTrigger": false})", box));
    // Ten steps from rest drop it about 0.15. It falls only if both the body type and the gravity
    // scale, which was 0 until now, have taken effect on the live body.
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_LT(built.transform().position().y, 0.0f) << "falls once dynamic";
}

TEST_F(PhysicsTest, ForcesImpulsesTorqueAndMovePosition) {
    // Without gravity the velocities below come from the applied impulse, force and torque alone.
    physics.SetGravity({0.0f, 0.0f});
    GameObject& crate = Make("Crate", {0.0f, 0.0f});
    auto& body = crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    body.SetMass(2.0f);

    body.AddImpulse({4.0f, 0.0f});  // 4 N s on 2 kg
    // An impulse changes the velocity at once, 4 / 2 = 2, with no step in between. A force acts
    // through the next step: 120 / 2 / 60 = 1.
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
    body.SetVelocity({});
    body.AddForce({120.0f, 0.0f});  // 60 m/s^2 for 1/60 s
    world.Step();
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    body.AddTorque(1.0f);
    world.Step();
    EXPECT_GT(body.angularVelocity(), 0.0f);

    // Placed 3 units below, clear of the crate, so the two checks do not disturb each other.
    GameObject& platform = Make("Platform", {0.0f, -3.0f});
    auto& mover = platform.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    platform.AddComponent<BoxCollider2D>();
    mover.MovePosition({2.0f, -3.0f});
    world.Step();
    // Compared exactly: the body has to land on the target itself, not within a rounding error of
    // it.
    EXPECT_EQ(platform.transform().position(), (Vec2{2.0f, -3.0f}));
    EXPECT_EQ(mover.velocity(), Vec2{}) << "the move's velocity lasts one step";
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesAndAHalfHalvesTheSteps) {
    GameObject& crate = Make("Crate", {0.0f, 10.0f});
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    // The bullet sits inside the crate, so a running step would write a stay. That is what makes
    // the empty journal during the pause mean something.
    Bullet({0.0f, 10.0f});
    world.Step();
    Take();
    Vec2 before = crate.transform().position();
    std::uint64_t steps = physics.stepCount();

    world.SetTimeScale(0.0f);
    // The world is still stepped while paused; it is the physics step count that must stand still.
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_EQ(crate.transform().position(), before);
    EXPECT_EQ(physics.stepCount(), steps);
    EXPECT_TRUE(Take().empty()) << "no stays while paused";

    world.SetTimeScale(0.5f);
    for (int i = 0; i < 10; ++i) world.Step();
    // Ten world steps at half speed make exactly five physics steps: the steps become fewer.
    EXPECT_EQ(physics.stepCount(), steps + 5);
    EXPECT_LT(crate.transform().position().y, before.y);
}

TEST(PhysicsLifetime, EitherTheWorldOrThePhysicsMayGoFirst) {
    Log::SetStderrEnabled(false);
    {
        auto world = std::make_unique<World>();
        Physics2D physics(*world);
        GameObject& o = world->CreateObject("Crate");
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<BoxCollider2D>();
        world->Step();
        // The world goes while the physics still stands. The physics must have let go of its
        // bodies by then, and it is destroyed itself only at the end of the block.
        world.reset();
        EXPECT_EQ(physics.bodyCount(), 0);
    }
    {
        World world;
        auto physics = std::make_unique<Physics2D>(world);
        GameObject& o = world.CreateObject("Crate");
        auto& collider = o.AddComponent<BoxCollider2D>();
        world.Step();
        physics.reset();
        // With the physics gone the world must no longer lead to it. The collider stays alive, and
        // both resizing it and stepping the world have to work without a Physics2D.
        EXPECT_EQ(Physics2D::For(world), nullptr);
        collider.SetSize({2.0f, 2.0f});  // no physics to reach any more
        world.Step();
    }
    // There is no fixture here to turn the log back on. The checks above are EXPECTs, which do not
    // return early, so this line is reached even when one of them fails.
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace sv
