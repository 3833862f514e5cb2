/*
 * Builds the stress fight as plain Box2D bodies and advances it one fixed step at a time. The
 * constructor makes one Actor per body, stores its address in the body's user data, and then runs
 * the settle frames through Step. Each Step steers the walkers, wraps the bullets and runs the
 * world, during which the listener only notes sensor events; Tell then delivers them to both sides
 * through the stored Actor addresses. Those addresses are why the actor list must not grow once
 * bodies exist.
 */
#include "RawStressScene.h"

#include <box2d/box2d.h>

#include <string_view>
#include <vector>

#include "StressScene.h"

namespace sv::bench {
namespace {

using namespace stress;

// Layers count from kGround, so layer 8 gives bit 1, 9 gives 2, 10 gives 4 and 11 gives 8. Only
// layers 8 to 23 fit: a lower one would shift by a negative amount, a higher one is lost in the
// 16-bit cast.
std::uint16_t Category(int layer) { return static_cast<std::uint16_t>(1u << (layer - kGround)); }

// What a game object would be to the raw scene: its tag and how often it was told of a sensor.
struct Actor {
    // A view that owns nothing; the constructor assigns string literals, which live as long as the
    // program.
    std::string_view tag;
    // Grows by the length of the other side's tag, not by one: hearing of a "PlayerBullet" adds
    // 12.
    std::uint64_t heard = 0;
};

// Works only for bodies made by Impl::Body, which stores the Actor's address in the user data.
Actor& ActorOf(b2Fixture* fixture) { return *reinterpret_cast<Actor*>(fixture->GetBody()->GetUserData().pointer); }

struct SensorEvent {
    b2Fixture* a;
    b2Fixture* b;
    bool begin;
};

// Box2D calls back from inside the step; the events wait in a list and go out after it.
class Listener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override { Note(contact, true); }
    void EndContact(b2Contact* contact) override { Note(contact, false); }
    std::vector<SensorEvent> events;

private:
    // Solid contacts, such as a walker standing on the ground, are dropped. The fixtures are kept
    // rather than the contact, because Box2D may destroy the contact once EndContact returns.
    void Note(b2Contact* contact, bool begin) {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            events.push_back({contact->GetFixtureA(), contact->GetFixtureB(), begin});
        }
    }
};

void Tell(b2Fixture* self, b2Fixture* other, std::uint64_t& count) {
    // The receiver reads the other side's tag, as a bullet does to know what it hit.
    Actor& me = ActorOf(self);
    me.heard += ActorOf(other).tag.size();
    ++count;
}

}  // namespace

struct RawStressScene::Impl {
    b2World world{b2Vec2(0.0f, kWalkerGravity)};
    Listener listener;
    std::vector<Actor> actors;
    std::vector<b2Body*> walkers;
    // Runs parallel to walkers: the same index means the same walker.
    std::vector<float> walkerDirections;
    std::vector<b2Body*> bullets;
    std::uint64_t notifications = 0;

    b2Body* Body(b2BodyType type, float x, float y, Actor& actor) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(x, y);
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&actor);
        return world.CreateBody(&def);
    }
};

RawStressScene::RawStressScene() : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.world.SetContactListener(&s.listener);
    s.listener.events.reserve(4096);
    // Every actor is made first so their addresses hold still.
    s.actors.resize(1 + kPlatformCount + kWalkerCount + kPlayerBulletCount + kEnemyBulletCount);
    // Shared by all the builders below. One ground, 4 platforms, 60 walkers and 500 bullets use up
    // exactly the 565 slots, so a new kind of body needs its count added to the resize.
    std::size_t next = 0;

    const std::uint16_t bullets = Category(kPlayerBullet) | Category(kEnemyBullet);
    auto solid = [&](Vec2 at, Vec2 size) {
        Actor& actor = s.actors[next++];
        actor.tag = "Ground";
        b2Body* body = s.Body(b2_staticBody, at.x, at.y, actor);
        b2PolygonShape box;
        // SetAsBox takes half extents: the 44 by 1 ground passes 22 and 0.5. CreateFixture copies
        // the shape, so a local one will do.
        box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        b2FixtureDef def;
        def.shape = &box;
        def.filter.categoryBits = Category(kGround);
        // Box2D needs both sides' masks to agree, so accepting everything here leaves the choice
        // to the other body.
        def.filter.maskBits = 0xFFFF;
        body->CreateFixture(&def);
    };
    solid(kGroundAt, kGroundSize);
    for (int i = 0; i < kPlatformCount; ++i) solid(PlatformAt(i), kPlatformSize);

    for (int i = 0; i < kWalkerCount; ++i) {
        Actor& actor = s.actors[next++];
        actor.tag = "Enemy";
        Vec2 at = WalkerAt(i);
        b2Body* body = s.Body(b2_dynamicBody, at.x, at.y, actor);
        body->SetFixedRotation(true);
        b2PolygonShape box;
        box.SetAsBox(kWalkerSize.x * 0.5f, kWalkerSize.y * 0.5f);
        b2FixtureDef def;
        def.shape = &box;
        def.density = 1.0f;
        // Step sets the walking speed itself; friction with the ground would slow the walker
        // between those settings.
        def.friction = 0.0f;
        // Walkers pass each other, as the engine's movers only see the ground.
        def.filter.categoryBits = Category(kWalker);
        def.filter.maskBits = Category(kGround) | bullets;
        body->CreateFixture(&def);
        s.walkers.push_back(body);
        s.walkerDirections.push_back(WalkerDirection(i));
    }

    auto shoot = [&](int count, int layer, float speed, const char* tag) {
        for (int i = 0; i < count; ++i) {
            Actor& actor = s.actors[next++];
            actor.tag = tag;
            // Both kinds of bullet start from the same grid, so the first 100 of each coincide;
            // the masks keep them from pairing.
            Vec2 at = BulletAt(i);
            b2Body* body = s.Body(b2_dynamicBody, at.x, at.y, actor);
            body->SetGravityScale(0.0f);
            // Set once and never renewed: without gravity, and as a sensor that contacts do not
            // push, the bullet keeps this speed.
            body->SetLinearVelocity(b2Vec2(speed, 0.0f));
            b2CircleShape circle;
            circle.m_radius = kBulletRadius;
            b2FixtureDef def;
            def.shape = &circle;
            def.density = 1.0f;
            def.isSensor = true;
            // Bullets pass each other.
            def.filter.categoryBits = Category(layer);
            def.filter.maskBits = static_cast<std::uint16_t>(Category(kGround) | Category(kWalker));
            body->CreateFixture(&def);
            s.bullets.push_back(body);
        }
    };
    shoot(kPlayerBulletCount, kPlayerBullet, kPlayerBulletSpeed, "PlayerBullet");
    shoot(kEnemyBulletCount, kEnemyBullet, kEnemyBulletSpeed, "EnemyBullet");
    // These steps also count notifications, so the total need not be zero when the constructor
    // returns.
    for (int i = 0; i < kSettleFrames; ++i) Step();
}

RawStressScene::~RawStressScene() = default;

void RawStressScene::Step() {
    Impl& s = *impl_;
    // The game logic of the scene: walkers turn at the field's edges, bullets wrap round.
    for (std::size_t i = 0; i < s.walkers.size(); ++i) {
        b2Body* body = s.walkers[i];
        float x = body->GetPosition().x;
        if (x > kField * 0.5f) s.walkerDirections[i] = -1.0f;
        if (x < -kField * 0.5f) s.walkerDirections[i] = 1.0f;
        // The vertical speed is passed back unchanged; writing zero would cancel the fall that
        // gravity has built up.
        body->SetLinearVelocity(b2Vec2(kWalkerSpeed * s.walkerDirections[i], body->GetLinearVelocity().y));
    }
    for (b2Body* body : s.bullets) {
        b2Vec2 p = body->GetPosition();
        // Both tests use the position read before any move, so a bullet at 18.3 goes to -18 and is
        // not sent back. SetTransform leaves its velocity alone.
        if (p.x > kField * 0.5f) body->SetTransform(b2Vec2(-kField * 0.5f, p.y), 0.0f);
        if (p.x < -kField * 0.5f) body->SetTransform(b2Vec2(kField * 0.5f, p.y), 0.0f);
    }

    // Clearing keeps the list's capacity, so later steps can reuse it without allocating.
    s.listener.events.clear();
    s.world.Step(kStepSeconds, 8, 3);

    // Ends first, then begins, then the stays of every sensor overlap still going on.
    for (bool begin : {false, true}) {
        for (const SensorEvent& e : s.listener.events) {
            if (e.begin != begin) continue;
            Tell(e.a, e.b, s.notifications);
            Tell(e.b, e.a, s.notifications);
        }
    }
    for (b2Contact* c = s.world.GetContactList(); c; c = c->GetNext()) {
        // The world's list also holds pairs whose bounding boxes overlap while their shapes do not
        // touch. An overlap begun in this step is still touching here, so it is told four times:
        // twice as a begin and twice as a stay.
        if (!c->IsTouching()) continue;
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) continue;
        Tell(a, b, s.notifications);
        Tell(b, a, s.notifications);
    }
}

std::uint64_t RawStressScene::notifications() const { return impl_->notifications; }

// Counts solid contacts as well as sensor overlaps, unlike the notifications.
int RawStressScene::touchingContacts() const {
    int n = 0;
    for (const b2Contact* c = impl_->world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

}  // namespace sv::bench
