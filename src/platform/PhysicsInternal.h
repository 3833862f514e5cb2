#pragma once
// Box2D glue shared by the physics sources. Only src/platform/*.cpp include this header; the
// public physics headers keep Box2D out of sight.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/Physics2D.h"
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
};

struct Physics2D::Impl final : public b2ContactFilter {
    Impl(Physics2D& owner, b2Vec2 gravity);
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    Physics2D& owner;
    b2World world;
    std::unordered_map<std::uint64_t, std::unique_ptr<PhysicsBody>> bodyByObject;
    std::vector<PhysicsBody*> bodies;       // creation order
    std::vector<Collider2D*> triggers;      // trigger colliders that have shapes
    std::vector<PhysicsContact> contacts;   // ongoing, sorted by key
    std::vector<PhysicsContact> found;      // this step's overlaps and touches
    std::vector<PhysicsContact> merged;
    std::vector<PhysicsContactEvent> events;
    std::vector<PhysicsContact> pendingExits;
    bool flushingExits = false;
    std::vector<PhysicsContact> swept;      // mover pass-throughs waiting for the next step
    std::vector<PhysicsContact> sweptDelivering;
    std::uint64_t steps = 0;
};

}  // namespace sv
