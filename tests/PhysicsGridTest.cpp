// The projectile path (triggers on bodies that are not dynamic kept out of Box2D, tested against
// a grid of what they can meet) against the general path on the same scenes: every notification
// with its tag and order, every query answer and every pose must come out the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CharacterMover.h"
#include "platform/CircleCollider2D.h"
#include "platform/EdgeCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {
namespace {

using Journal = std::vector<std::string>;

// The %a form writes a float in hexadecimal, so no digit is rounded away and two texts match only
// when the values do, down to telling -0 from 0. Decimal text could hide a difference in the last
// bit. A finite float needs about sixteen characters, so 32 bytes hold it.
std::string Exact(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}

std::string Exact(Vec2 v) { return Exact(v.x) + "," + Exact(v.y); }

// Writes "<frame> <object> <event> <other's name>/<other's tag>" for every notification.
class Witness : public Component {
public:
    // Keeps pointers, not copies: the scene owns the journal and the frame count, and reading the
    // count at each note stamps the line with the step being run.
    Witness(Journal* journal, const int* frame) : journal_(journal), frame_(frame) {}
    std::string_view TypeName() const override { return "GridWitness"; }

    void OnTriggerEnter2D(Collider2D& other) override {
        Note("enter", other);
        // The note is written before the hook runs, so the enter stands in the journal ahead of
        // whatever the hook sets off, such as the exits after a bullet switches itself off.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
    void OnCollisionEnter2D(Collider2D& other) override { Note("hit", other); }
    void OnCollisionExit2D(Collider2D& other) override { Note("part", other); }

    std::function<void(Collider2D&)> onEnter;

private:
    void Note(const char* what, Collider2D& other) {
        journal_->push_back(std::to_string(*frame_) + " " + gameObject().name() + " " + what + " " +
                            other.gameObject().name() + "/" + other.gameObject().tag());
    }
    Journal* journal_;
    const int* frame_;
};

// One scene built the same way twice, once on each path.
class GridScene {
public:
    explicit GridScene(bool projectilePath) { physics.SetProjectilePath(projectilePath); }

    // Without a tag the name serves as one, so the crate is tagged "Crate" although it sits on the
    // enemy layer. The Witness goes on here, so each object of a scene reports what it hears.
    GameObject& Make(const std::string& name, Vec2 at, int layer, const std::string& tag = "") {
        GameObject& o = world.CreateObject(name);
        o.SetTag(tag.empty() ? name : tag);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<Witness>(&journal, &frame);
        return o;
    }
    // A trigger on a kinematic body is the kind the projectile path keeps out of Box2D. Names
    // differ from bullet to bullet, but the shared tag still shows what they are.
    GameObject& Bullet(const std::string& name, Vec2 at, Vec2 velocity, int layer, float radius = 0.1f) {
        GameObject& o = Make(name, at, layer, "Bullet");
        o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic).SetVelocity(velocity);
        o.AddComponent<CircleCollider2D>(radius, Vec2{}, true);
        return o;
    }

    // Every query a game makes, triggers included, written down.
    void Ask(Vec2 from, Vec2 to, LayerMask mask) {
        std::string line = std::to_string(frame) + " ask";
        // A miss is written as "-", so a hit on one path against a miss on the other shows as a
        // differing line.
        RaycastHit2D hit = physics.Linecast(from, to, mask, QueryTriggers::Include);
        line += " line:" + (hit ? hit.collider->gameObject().name() + "@" + Exact(hit.point) + "/" +
                                      Exact(hit.normal) + "/" + Exact(hit.distance)
                                : std::string("-"));
        // Hits are written in the order the query returns them, so finding the same colliders in
        // another order counts as a difference. The same goes for the two overlap lists below.
        physics.LinecastAll(from, to, hits, mask, QueryTriggers::Include);
        for (const RaycastHit2D& h : hits) line += " all:" + h.collider->gameObject().name() + "@" + Exact(h.fraction);
        // The area queries sit at the middle of the line: from (2, 4) to (2.5, -1) that is (2.25,
        // 1.5).
        Vec2 middle = (from + to) * 0.5f;
        physics.OverlapCircleAll(middle, 1.5f, found, mask, QueryTriggers::Include);
        for (Collider2D* c : found) line += " circle:" + c->gameObject().name();
        physics.OverlapBoxAll(middle, {3.0f, 1.0f}, 30.0f, found, mask, QueryTriggers::Include);
        for (Collider2D* c : found) line += " box:" + c->gameObject().name();
        // Where several colliders qualify, this and the next query return just one, so the paths
        // must also agree on which. A miss adds nothing, which still changes the line.
        if (Collider2D* c = physics.OverlapPoint(from, mask, QueryTriggers::Include)) line += " point:" + c->gameObject().name();
        if (Collider2D* c = physics.OverlapCircle(to, 0.5f, mask, QueryTriggers::Include)) line += " first:" + c->gameObject().name();
        journal.push_back(line);
    }

    // Poses, speeds and sleep of every body, to the last bit.
    void Pose() {
        for (const auto& o : world.objects()) {
            if (o->destroyPending()) continue;
            std::string line = std::to_string(frame) + " pose " + o->name() + " " + Exact(o->transform().position()) +
                               " " + Exact(o->transform().rotation());
            // Scenery has no Rigidbody2D, so the pointer may be null; the speeds are then left out
            // and the colliders are still listed.
            if (auto* body = o->GetComponent<Rigidbody2D>()) {
                line += " v " + Exact(body->velocity()) + " w " + Exact(body->angularVelocity()) +
                        (body->isAwake() ? " awake" : " asleep");
            }
            // An object may carry several colliders, as some crowd bullets do. One that is
            // switched off is written too, so both paths must agree on its live flag, shape count
            // and bounds.
            for (Collider2D* c : o->GetComponents<Collider2D>()) {
                Bounds2D b = c->bounds();
                line += " live " + std::to_string(c->isLive()) + " shapes " + std::to_string(c->shapeCount()) + " [" +
                        Exact(b.min) + " " + Exact(b.max) + "]";
            }
            journal.push_back(line);
        }
    }

    // The count goes up first, so notifications sent during the step carry the same number as the
    // Ask and Pose lines written after it. The first step is frame 1.
    void Step() {
        ++frame;
        world.Step();
    }

    World world;
    // Built from world, so it must be declared after it: members are constructed in the order of
    // their declaration.
    Physics2D physics{world};
    Journal journal;
    int frame = 0;
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> found;
};

constexpr int kGround = 8, kEnemy = 9, kPlayerBullet = 10, kEnemyBullet = 11, kMarker = 12, kPlayer = 13;

// The fight scene: everything a level does to its bullets, scripted frame by frame.
//
//   y=4   .m (marker)            edge ______                    a tall crate (dynamic) falls
//   y=1   >o >o >o  [Enemy] [Enemy]   <o <o          the hero walks right through the bullets
//   y=0  ====================== ground ===================================================
void RunFight(GridScene& s) {
    Physics2D& physics = s.physics;
    physics.IgnoreLayerCollision(kPlayerBullet, kPlayerBullet);
    physics.IgnoreLayerCollision(kEnemyBullet, kEnemyBullet);
    physics.IgnoreLayerCollision(kPlayerBullet, kPlayer);
    // Player and enemy bullets cancel each other; enemy bullets pass markers.
    physics.IgnoreLayerCollision(kEnemyBullet, kMarker);

    GameObject& ground = s.Make("Ground", {0.0f, -0.5f}, kGround);
    ground.AddComponent<BoxCollider2D>(Vec2{60.0f, 1.0f});
    GameObject& ledge = s.Make("Ledge", {6.0f, 4.0f}, kGround);
    ledge.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-2.0f, 0.0f}, {2.0f, 0.0f}});
    GameObject& ramp = s.Make("Ramp", {-6.0f, 0.0f}, kGround);
    // The outline is concave: at x 0 the line from (-1, 0) to (1, 1.5) passes at 0.75, but the
    // vertex there is at 0.5. Box2D polygons are convex, so this one collider needs more than one
    // shape.
    ramp.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.5f}, {0.0f, 0.5f}});
    for (int i = 0; i < 3; ++i) {
        // The boxes stand at x 2, 4.5 and 7 and reach from y 0.2 to 1.8, across the flight height
        // of the P and E bullets.
        GameObject& e = s.Make("Enemy" + std::to_string(i), {2.0f + 2.5f * static_cast<float>(i), 1.0f}, kEnemy, "Enemy");
        e.AddComponent<BoxCollider2D>(Vec2{0.8f, 1.6f});
    }
    GameObject& crate = s.Make("Crate", {9.0f, 6.0f}, kEnemy);
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
    GameObject& marker = s.Make("Marker", {-1.0f, 4.0f}, kMarker);
    // The trigger spans y 1 to 7, so P bullets at y 1.0 overlap it, while those at 0.6 with radius
    // 0.1 pass underneath.
    marker.AddComponent<BoxCollider2D>(Vec2{0.5f, 6.0f}, Vec2{}, true);
    // A sensor child of a walking enemy: no body of its own, it follows its parent.
    GameObject& walker = s.Make("Walker", {12.0f, 1.0f}, kEnemy, "Enemy");
    walker.AddComponent<BoxCollider2D>(Vec2{0.6f, 1.0f});
    GameObject& sense = s.Make("Sense", {11.0f, 1.0f}, kMarker);
    sense.SetParent(&walker);
    sense.AddComponent<CircleCollider2D>(0.6f, Vec2{}, true);

    GameObject& hero = s.Make("Hero", {-10.0f, 0.5f}, kPlayer);
    hero.AddComponent<BoxCollider2D>(Vec2{0.6f, 1.0f});
    auto& mover = hero.AddComponent<CharacterMover>();
    mover.platformMask = LayerBit(kGround);

    // The script below picks bullets by index: 0 to 7 are P0 to P7, 8 to 11 are E0 to E3. Adding
    // one in between would move the scripted changes onto other bullets. Shell, Placed, Mine, Rail
    // and Grenade stay out of the list, so they get neither the despawn hook nor the wrap to the
    // left.
    std::vector<GameObject*> bullets;
    for (int i = 0; i < 8; ++i) {
        bullets.push_back(&s.Bullet("P" + std::to_string(i), {-8.0f + 0.7f * static_cast<float>(i), 0.6f + 0.2f * static_cast<float>(i % 3)},
                                    {9.0f, 0.0f}, kPlayerBullet));
    }
    for (int i = 0; i < 4; ++i) {
        bullets.push_back(&s.Bullet("E" + std::to_string(i), {14.0f - 0.9f * static_cast<float>(i), 0.9f}, {-7.0f, 0.0f},
                                    kEnemyBullet, 0.15f));
    }
    // A spinning square shell, a shell that is placed by MovePosition, a slow drifting mine that
    // falls asleep, and one too fast for a single step.
    GameObject& shell = s.Make("Shell", {-4.0f, 2.0f}, kPlayerBullet, "Bullet");
    auto& shellBody = shell.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    shellBody.SetVelocity({5.0f, -0.5f});
    shellBody.SetAngularVelocity(270.0f);
    shell.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.2f}, Vec2{0.1f, 0.0f}, true);
    GameObject& placed = s.Make("Placed", {0.0f, 3.0f}, kPlayerBullet, "Bullet");
    auto& placedBody = placed.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    placed.AddComponent<CircleCollider2D>(0.2f, Vec2{}, true);
    // At 0.004 units a second the mine is slow enough for Box2D to let it sleep, though its
    // velocity is not zero.
    GameObject& mine = s.Bullet("Mine", {3.0f, 2.2f}, {0.004f, 0.0f}, kEnemyBullet, 0.3f);
    // At 60 steps a second this is about 6.7 units a step, over eight times the width of an enemy
    // box.
    GameObject& rail = s.Bullet("Rail", {-20.0f, 1.2f}, {400.0f, 0.0f}, kPlayerBullet, 0.05f);
    (void)rail;
    // A grenade: thrown dynamic, resting kinematic, as the game switches it.
    GameObject& grenade = s.Make("Grenade", {-2.0f, 5.0f}, kPlayerBullet, "Bullet");
    auto& grenadeBody = grenade.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    grenade.AddComponent<CircleCollider2D>(0.2f, Vec2{}, true);

    // A player bullet despawns on the first enemy it meets, as pooled bullets do.
    for (GameObject* b : bullets) {
        if (b->name()[0] != 'P') continue;
        b->GetComponent<Witness>()->onEnter = [b](Collider2D& other) {
            if (other.gameObject().tag() == "Enemy") b->SetActive(false);
        };
    }

    // Changes are made before the step, which then raises the frame count: what happens at f == 45
    // shows up in the journal as frame 46.
    for (int f = 0; f < 150; ++f) {
        mover.Move({0.12f, f % 40 < 20 ? 0.0f : -0.05f}, 1.0f / 60.0f);
        // The walker has no body, so its collider moves only because its transform does.
        walker.transform().Translate({-0.05f, 0.0f});
        // The target has to be given anew each time, since a MovePosition lasts one step. The path
        // runs from (0, 3) to (14.9, 0.02).
        placedBody.MovePosition({0.0f + 0.1f * static_cast<float>(f), 3.0f - 0.02f * static_cast<float>(f)});
        // A dynamic body takes the grenade's trigger off the projectile path, and frame 60 puts it
        // back. Between them it falls for 50 steps, about 3.5 units, from y 5 to roughly 1.5.
        if (f == 10) grenadeBody.SetBodyType(RigidbodyType2D::Dynamic);
        if (f == 60) grenadeBody.SetBodyType(RigidbodyType2D::Kinematic);
        if (f == 61) grenadeBody.SetVelocity({-1.0f, 0.0f});
        if (f == 30) bullets[1]->SetActive(true);  // a pooled bullet comes back
        if (f == 35) bullets[2]->transform().SetLocalScale({3.0f, 3.0f});
        // P3 is still short of the first enemy here. Once solid on a kinematic body it makes no
        // contact with the enemies' solid boxes, so it flies through them without despawning;
        // triggers still meet it.
        if (f == 45) bullets[3]->GetComponent<CircleCollider2D>()->SetTrigger(false);
        // Switching the body off ends the contacts of E0 while its collider stays enabled; 20
        // frames later it has to find them again.
        if (f == 50) bullets[8]->GetComponent<Rigidbody2D>()->SetEnabled(false);
        if (f == 70) bullets[8]->GetComponent<Rigidbody2D>()->SetEnabled(true);
        // From here E1 no longer meets the hero or the P bullets, but does meet the other E
        // bullets.
        if (f == 80) bullets[9]->SetLayer(kPlayerBullet);
        if (f == 90) physics.IgnoreLayerCollision(kEnemyBullet, kMarker, false);
        if (f == 100) mine.GetComponent<CircleCollider2D>()->SetEnabled(false);
        if (f == 110) mine.GetComponent<CircleCollider2D>()->SetEnabled(true);
        if (f == 120) shell.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        if (f % 20 == 0) {
            for (GameObject* b : bullets) {
                if (b->transform().position().x > 16.0f) b->transform().SetPosition({-8.0f, b->transform().position().y});
            }
        }
        s.Step();
        s.Ask({-9.0f, 1.0f}, {15.0f, 1.1f}, kAllLayers);
        s.Ask({2.0f, 4.0f}, {2.5f, -1.0f}, LayerBit(kPlayerBullet) | LayerBit(kEnemyBullet) | LayerBit(kMarker));
        s.Pose();
    }
}

// Tells the first line where two journals part, with a little of what came before.
::testing::AssertionResult SameJournal(const Journal& general, const Journal& projectile) {
    for (std::size_t i = 0; i < std::max(general.size(), projectile.size()); ++i) {
        const std::string a = i < general.size() ? general[i] : "(ends)";
        const std::string b = i < projectile.size() ? projectile[i] : "(ends)";
        if (a != b) {
            return ::testing::AssertionFailure() << "line " << i << " differs\n  general:    " << a
                                                 << "\n  projectile: " << b << "\n  after: "
                                                 << (i > 0 ? general[i - 1] : std::string("(start)"));
        }
    }
    return ::testing::AssertionSuccess();
}

std::size_t Count(const Journal& journal, const std::string& word) {
    std::size_t n = 0;
    // Counts lines, not occurrences: a line holding the word twice adds one.
    for (const std::string& line : journal) n += line.find(word) != std::string::npos ? 1 : 0;
    return n;
}

class PhysicsGridTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }
};

TEST_F(PhysicsGridTest, AFightTellsTheSameOnBothPaths) {
    GridScene general(false);
    GridScene projectile(true);
    RunFight(general);
    RunFight(projectile);
    // Two empty journals would match as well, which is why the counts below are needed.
    EXPECT_TRUE(SameJournal(general.journal, projectile.journal));
    // The scene does reach what it is meant to: hits on enemies, the ground, markers, bullets on
    // bullets, the hero sweeping through bullets, and sleep.
    const Journal& j = general.journal;
    EXPECT_GT(Count(j, " enter Enemy"), 3u);
    EXPECT_GT(Count(j, " enter Ground/Ground"), 0u);
    EXPECT_GT(Count(j, "Marker enter "), 0u);
    EXPECT_GT(Count(j, "Sense enter "), 0u);
    EXPECT_GT(Count(j, " enter E"), 0u);
    EXPECT_GT(Count(j, "Hero enter "), 0u);
    EXPECT_GT(Count(j, " exit "), 3u);
    EXPECT_GT(Count(j, " stay "), 10u);
    EXPECT_GT(Count(j, "asleep"), 0u);
    EXPECT_GT(Count(j, " first:"), 0u);
    EXPECT_GT(Count(j, " point:"), 0u);
}

// Seeded crowds of bullets of every shape over a field of every collider kind, near the origin
// and far from it, so the grid's cells, its long entries and its wide queries are all met.
struct Crowd {
    unsigned seed;
    Vec2 origin;
    int bullets;
};

void RunCrowd(GridScene& s, const Crowd& crowd) {
    // Each scene gets its own generator from the same seed, so both are built and asked alike as
    // long as the draws come in the same order. A draw that depended on a physics result would
    // break that.
    std::mt19937 random(crowd.seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    Physics2D& physics = s.physics;
    physics.IgnoreLayerCollision(kPlayerBullet, kPlayerBullet);
    const Vec2 o = crowd.origin;
    GameObject& floor = s.Make("Floor", o + Vec2{0.0f, -1.0f}, kGround);
    floor.AddComponent<BoxCollider2D>(Vec2{400.0f, 2.0f});
    for (int i = 0; i < 25; ++i) {
        const Vec2 at = o + Vec2{uniform(-20.0f, 20.0f), uniform(0.0f, 12.0f)};
        GameObject& thing = s.Make("Thing" + std::to_string(i), at, i % 2 ? kEnemy : kGround, i % 3 ? "Enemy" : "Ground");
        switch (i % 4) {
            case 0: thing.AddComponent<BoxCollider2D>(Vec2{uniform(0.2f, 3.0f), uniform(0.2f, 3.0f)}); break;
            // Of the circles (i 1, 5, 9, 13, 17 and 21) only Thing5 is a trigger.
            case 1: thing.AddComponent<CircleCollider2D>(uniform(0.1f, 1.5f), Vec2{}, i % 5 == 0); break;
            case 2:
                thing.AddComponent<PolygonCollider2D>(
                    std::vector<Vec2>{{-1.0f, -0.5f}, {1.0f, -0.5f}, {0.2f, 0.0f}, {1.0f, 0.8f}, {-1.0f, 0.8f}});
                break;
            default:
                thing.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1.5f, 0.0f}, {0.0f, 0.7f}, {1.5f, 0.0f}});
                break;
        }
        thing.transform().SetRotation(uniform(0.0f, 90.0f));
        // Things 0, 6, 12, 18 and 24 become dynamic and fall; the body comes after the collider
        // and the rotation here.
        if (i % 6 == 0) thing.AddComponent<Rigidbody2D>();
    }
    std::vector<GameObject*> bullets;
    for (int i = 0; i < crowd.bullets; ++i) {
        const int layer = i % 3 ? kPlayerBullet : kEnemyBullet;
        GameObject& b = s.Bullet("B" + std::to_string(i), o + Vec2{uniform(-22.0f, 22.0f), uniform(0.0f, 12.0f)},
                                 {uniform(-15.0f, 15.0f), uniform(-4.0f, 4.0f)}, layer, uniform(0.03f, 0.4f));
        // Every seventh bullet has two colliders on one body. Bullets 0, 77 and 154 also spin,
        // which swings this offset box around the circle.
        if (i % 7 == 0) b.AddComponent<BoxCollider2D>(Vec2{0.3f, 0.1f}, Vec2{0.2f, 0.0f}, true);
        if (i % 11 == 0) b.GetComponent<Rigidbody2D>()->SetAngularVelocity(uniform(-400.0f, 400.0f));
        bullets.push_back(&b);
    }
    for (int f = 0; f < 90; ++f) {
        for (GameObject* b : bullets) {
            Vec2 p = b->transform().position() - o;
            // A bullet that leaves the field comes back at height 6 on the other side: x 22.5
            // becomes -20.25. The factor 0.9 puts it inside the limit, so it is not moved again on
            // the next frame.
            if (p.x > 22.0f || p.x < -22.0f || p.y < -1.0f || p.y > 13.0f) b->transform().SetPosition(o + Vec2{-p.x * 0.9f, 6.0f});
        }
        s.Step();
        // The line's ends are drawn from the generator too, so both scenes must ask on the same
        // frames.
        if (f % 3 == 0) s.Ask(o + Vec2{-25.0f, uniform(0.0f, 12.0f)}, o + Vec2{25.0f, uniform(0.0f, 12.0f)}, kAllLayers);
        if (f % 30 == 0) s.Pose();
    }
}

TEST_F(PhysicsGridTest, SeededCrowdsTellTheSameOnBothPaths) {
    // Near x 12345 neighbouring floats lie about 0.001 apart, so positions are rounded coarsely
    // there and the two paths must still agree to the bit.
    const Crowd crowds[] = {
        {1, {0.0f, 0.0f}, 300},
        {2, {-5000.5f, 73.25f}, 120},      // far from the origin, negative cells
        {3, {12345.0f, -800.0f}, 200},
        {4, {0.3f, 0.7f}, 40},
    };
    for (const Crowd& crowd : crowds) {
        GridScene general(false);
        GridScene projectile(true);
        RunCrowd(general, crowd);
        RunCrowd(projectile, crowd);
        EXPECT_TRUE(SameJournal(general.journal, projectile.journal)) << "seed " << crowd.seed;
        EXPECT_GT(Count(general.journal, " enter "), 20u) << "seed " << crowd.seed;
    }
}

TEST_F(PhysicsGridTest, SwitchingPathsMidFightKeepsEveryContact) {
    // Contacts are the colliders', not their shapes': moving bullets from one path to the other
    // between steps tells no one anything.
    GridScene steady(true);
    GridScene switched(true);
    for (GridScene* s : {&steady, &switched}) {
        GameObject& enemy = s->Make("Enemy", {1.0f, 0.0f}, kEnemy);
        enemy.AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f});
        // The enemy covers x 0 to 2. Slow moves 1/60 a step and its rim clears the far face at
        // about x 2.1, after some 126 steps: inside at both switches, outside before step 150.
        // Still remains inside throughout.
        s->Bullet("Slow", {0.0f, 0.0f}, {1.0f, 0.0f}, kPlayerBullet);
        s->Bullet("Still", {1.5f, 0.5f}, {}, kPlayerBullet);
    }
    for (int f = 0; f < 150; ++f) {
        if (f == 40) switched.physics.SetProjectilePath(false);
        if (f == 80) switched.physics.SetProjectilePath(true);
        steady.Step();
        switched.Step();
        steady.Pose();
        switched.Pose();
    }
    EXPECT_TRUE(SameJournal(steady.journal, switched.journal));
    // Matching journals alone would allow the same extra enter in both; the counts pin the
    // crossing to one enter and one exit.
    EXPECT_EQ(Count(steady.journal, "Slow enter Enemy"), 1u);
    EXPECT_EQ(Count(steady.journal, "Slow exit Enemy"), 1u);
}

}  // namespace
}  // namespace sv
