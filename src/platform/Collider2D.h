#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

class b2Fixture;

namespace sv {

class Physics2D;
class Rigidbody2D;
struct ColliderLocalShapes;
struct PhysicsBody;
struct PhysicsShapeAccess;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// What a collider shape kind describes itself with, in its object's local units (offset applied,
// scale not yet). The physics applies the object's scale; a negative x scale mirrors the shape.
class ShapeBuilder {
public:
    virtual void Box(Vec2 center, Vec2 size) = 0;
    virtual void Circle(Vec2 center, float radius) = 0;
    // Convex, at most 8 points, any winding.
    virtual void ConvexPolygon(const Vec2* points, int count) = 0;
    // Two-sided: blocks from either side.
    virtual void Edge(Vec2 a, Vec2 b) = 0;

protected:
    ~ShapeBuilder() = default;
};

// The shape of an object for contacts and queries. Without a Rigidbody2D on the same object the
// collider is static and follows its object's transform (moved objects update their body at the
// next step). Contact notifications name the other collider; its gameObject() gives the tag.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    void Reflect(FieldVisitor& visitor) override;
    void Preload() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The object whose tag and layer a contact partner sees.
    GameObject& attachedObject() const { return gameObject(); }
    Rigidbody2D* attachedRigidbody() const;
    // Takes part in contacts and queries right now.
    bool isLive() const;
    int shapeCount() const;
    // World bounds of the live shapes; a point at the object when there are none.
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 point) const;

protected:
    Collider2D();
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // Subclasses call this when their geometry changes.
    void Rebuild();
    void AfterReflect(FieldVisitor& visitor);

private:
    friend class Physics2D;
    friend class CharacterMover;
    friend struct PhysicsShapeAccess;

    void CreateShapes();
    void DestroyShapes();
    // The physics went away first: forget it without touching it.
    void ForgetPhysics();

    bool hasShapes() const;

    Physics2D* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    // A projectile (see Physics2D.h) keeps its shapes here instead of as fixtures.
    bool projectile_ = false;
    std::unique_ptr<ColliderLocalShapes> local_;
    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    bool warnedTooSmall_ = false;
};

}  // namespace sv
