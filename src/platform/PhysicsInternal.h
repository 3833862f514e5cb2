#pragma once
// Box2D glue shared by the physics sources. Only src/platform/*.cpp include this header; the
// public physics headers keep Box2D out of sight.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/Physics2DGrid.h"
#include "platform/Vec2.h"

namespace sv {

class Collider2D;
class GameObject;
class Rigidbody2D;

namespace physics {

inline constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Shapes smaller than Box2D's welding distance collapse; they are left out instead.
inline constexpr float kMinimumExtent = 0.0025f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// One shape of a projectile collider, kept by the engine instead of as a Box2D fixture.
struct LocalShape {
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    const b2Shape& shape() const {
        switch (type) {
            case b2Shape::e_polygon: return polygon;
            case b2Shape::e_edge: return edge;
            default: return circle;
        }
    }
};

// The shapes of a collider and the transform they stand at, whichever way they are kept.
// visit(shape, transform) returns false to stop; the result says whether it ran to the end.
template <class Visit>
bool ForEachShape(const Collider2D& collider, Visit&& visit);

// True when the convex polygon (any winding, at most 8 points) is big enough for Box2D to keep:
// its hull builder refuses slivers outright.
bool IsSafeConvexPolygon(const b2Vec2* points, int count);

}  // namespace physics

// The Box2D body of one object that carries a rigid body or colliders. Colliders of an object
// share it; without a Rigidbody2D it is static and follows its object's transform.
struct PhysicsBody {
    GameObject* object = nullptr;
    std::uint64_t objectId = 0;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;  // every collider of the object that uses this body

    // The object's pose as last seen, so a transform moved by game code is noticed.
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;
    Vec2 syncedScale{1.0f, 1.0f};
    // The body's pose as last seen, so a body that did not move leaves its transform alone.
    b2Vec2 bodyPosition{0.0f, 0.0f};
    float bodyAngle = 0.0f;
    int filteredLayer = 0;

    // Rigidbody2D::MovePosition / MoveRotation for the next step.
    bool hasMoveTarget = false;
    Vec2 moveTarget;
    bool hasRotationTarget = false;
    float rotationTarget = 0.0f;  // degrees
    b2Vec2 velocityBeforeMove{0.0f, 0.0f};
    float angularVelocityBeforeMove = 0.0f;

    // Switched on (the Rigidbody2D enabled): takes part in steps, contacts and queries.
    bool simulated = true;
    // A kinematic body without Box2D fixtures (one that carries only projectiles, or nothing) is
    // moved by the engine, the way Box2D would move it; its Box2D body stays switched off so
    // Box2D spends nothing on it. `sleepTime` then counts what Box2D's own count would.
    bool selfStepped = false;
    float sleepTime = 0.0f;
    int projectileColliders = 0;  // colliders of this body on the projectile path
};

// A contact between two colliders, keyed by their component ids (lower first) so every list of
// contacts sorts the same way on every run.
struct PhysicsContact {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    Collider2D* a = nullptr;  // the collider with id lo
    Collider2D* b = nullptr;
    bool trigger = false;
    bool heardA = false;  // a's object was told of the enter, so it is owed the exit
    bool heardB = false;
};

inline bool ContactKeyLess(const PhysicsContact& x, const PhysicsContact& y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.trigger < y.trigger;
}
inline bool ContactKeyEqual(const PhysicsContact& x, const PhysicsContact& y) {
    return x.lo == y.lo && x.hi == y.hi && x.trigger == y.trigger;
}

enum class ContactEventKind : std::uint8_t { Exit, Enter, Stay };

struct PhysicsContactEvent {
    ContactEventKind kind = ContactEventKind::Enter;
    PhysicsContact contact;
    // Where an enter's or a stay's contact lay in the list when the step made it; receivers may
    // take contacts out before it, so it is checked before it is trusted.
    std::size_t slot = 0;
};

struct Physics2D::Impl final : public b2ContactFilter {
    Impl(Physics2D& owner, b2Vec2 gravity);
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    Physics2D& owner;
    b2World world;
    std::unordered_map<std::uint64_t, std::unique_ptr<PhysicsBody>> bodyByObject;
    // Made ahead of need, and those of released bodies: map nodes each holding a body.
    std::vector<std::unordered_map<std::uint64_t, std::unique_ptr<PhysicsBody>>::node_type> spareBodies;
    std::vector<PhysicsBody*> bodies;       // creation order
    std::vector<Collider2D*> triggers;      // trigger colliders that have Box2D fixtures
    std::vector<Collider2D*> projectiles;   // trigger colliders on the projectile path, with shapes
    bool projectilePath = true;
    // What projectiles can meet, rebuilt every step that has projectiles.
    Physics2DGrid stoppers;
    // Colliders of the bodies made ahead of need: the stoppers' room grows by them once, at the
    // first build after they were made.
    std::size_t reservedColliders = 0;
    bool stopperRoomDue = false;
    bool projectileRoomDue = false;  // the projectile grid, as the stoppers' above
    // The projectiles themselves, for queries and for projectiles that meet each other; rebuilt
    // when one has moved since.
    Physics2DGrid projectileGrid;
    bool projectileGridDirty = true;
    std::vector<PhysicsContact> contacts;   // ongoing, sorted by key
    std::vector<PhysicsContact> found;      // this step's overlaps and touches
    std::vector<PhysicsContact> merged;
    std::vector<PhysicsContactEvent> events;
    std::vector<PhysicsContact> pendingExits;
    bool flushingExits = false;
    std::vector<PhysicsContact> swept;      // mover pass-throughs waiting for the next step
    std::vector<PhysicsContact> sweptDelivering;
    std::uint64_t steps = 0;
    // Counts every change that could move or reshape what Box2D holds (a synced pose, a step,
    // shapes made or removed, a body switched on or off).
    std::uint64_t geometryVersion = 0;
    // The fixtures around the last mover cast. A character casts ten or so short rays per move
    // within a small area; they reuse one broad-phase query while nothing has changed since.
    struct MoverCastCache {
        std::uint64_t version = ~std::uint64_t{0};
        b2AABB region{};
        std::vector<b2FixtureProxy*> candidates;
    } moverCache;
};

// What a projectile collider keeps instead of fixtures; made once per collider and reused, so a
// pooled bullet switched on again allocates nothing.
struct ColliderLocalShapes {
    std::vector<physics::LocalShape> shapes;
};

// The physics sources reach a collider's private shapes through here.
struct PhysicsShapeAccess {
    static const std::vector<b2Fixture*>& Fixtures(const Collider2D& c) { return c.fixtures_; }
    static const std::vector<physics::LocalShape>* LocalShapes(const Collider2D& c) {
        return c.projectile_ && c.local_ ? &c.local_->shapes : nullptr;
    }
    static PhysicsBody* Body(const Collider2D& c) { return c.body_; }
};

template <class Visit>
bool physics::ForEachShape(const Collider2D& collider, Visit&& visit) {
    if (const auto* local = PhysicsShapeAccess::LocalShapes(collider)) {
        const b2Transform& xf = PhysicsShapeAccess::Body(collider)->body->GetTransform();
        for (const LocalShape& s : *local) {
            if (!visit(s.shape(), xf)) return false;
        }
        return true;
    }
    for (b2Fixture* f : PhysicsShapeAccess::Fixtures(collider)) {
        if (!visit(*f->GetShape(), f->GetBody()->GetTransform())) return false;
    }
    return true;
}

}  // namespace sv
