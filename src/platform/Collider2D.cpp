/*
 * Turns the shapes a collider describes into Box2D shapes and keeps them in step with its
 * settings. Enabling attaches the collider to the world's physics, syncs its body, then has
 * BuildShapes describe the shapes to a builder that scales them. They end up either as fixtures on
 * the body or in a local list for projectiles, and projectile_ tells which of the two holds them.
 * Settings built into the shapes go through Rebuild, which destroys and recreates them; friction
 * and bounciness are written to the fixtures in place.
 */
#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsInternal.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {

using physics::ToB2;
using physics::ToVec2;

namespace {

// Turns one collider's shape descriptions into Box2D shapes in its body's frame, scaled, and
// hands each to Add: as a fixture on the body, or kept by the collider for a projectile.
class ScaledShapeBuilder : public ShapeBuilder {
public:
    explicit ScaledShapeBuilder(Vec2 scale) : scale_(scale) {}

    void Box(Vec2 center, Vec2 size) override {
        // A negative scale mirrors the object, but half extents must be positive: size 2 at scale
        // -3 gives 3. The center keeps its sign, so the offset is mirrored.
        float hx = std::abs(size.x * scale_.x) * 0.5f;
        float hy = std::abs(size.y * scale_.y) * 0.5f;
        if (hx < physics::kMinimumExtent || hy < physics::kMinimumExtent) {
            ++skipped_;
            return;
        }
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, ToB2(Scaled(center)), 0.0f);
        Add(shape);
    }

    void Circle(Vec2 center, float radius) override {
        float r = radius * std::max(std::abs(scale_.x), std::abs(scale_.y));
        // Written as a negated comparison so that a NaN radius is skipped too.
        if (!(r >= physics::kMinimumExtent)) {
            ++skipped_;
            return;
        }
        b2CircleShape shape;
        shape.m_p = ToB2(Scaled(center));
        shape.m_radius = r;
        Add(shape);
    }

    void ConvexPolygon(const Vec2* points, int count) override {
        // The upper limit also keeps the copy below within its fixed array.
        if (count < 3 || count > b2_maxPolygonVertices) {
            ++skipped_;
            return;
        }
        b2Vec2 scaled[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) scaled[i] = ToB2(Scaled(points[i]));
        // Checked after scaling, since the scale can flatten a polygon that was sound as
        // described.
        if (!physics::IsSafeConvexPolygon(scaled, count)) {
            ++skipped_;
            return;
        }
        b2PolygonShape shape;
        shape.Set(scaled, count);
        Add(shape);
    }

    void Edge(Vec2 a, Vec2 b) override {
        b2Vec2 v1 = ToB2(Scaled(a));
        b2Vec2 v2 = ToB2(Scaled(b));
        // Not counted as skipped, so repeated points cause no warning.
        if (b2DistanceSquared(v1, v2) < b2_linearSlop * b2_linearSlop) return;  // a repeated point
        b2EdgeShape shape;
        shape.SetTwoSided(v1, v2);
        Add(shape);
    }

    // Shapes too small for Box2D to keep, left out.
    int skipped() const { return skipped_; }

protected:
    ~ScaledShapeBuilder() = default;
    // One overload per Box2D shape, so a subclass can store a copy by its concrete type.
    virtual void Add(const b2CircleShape& shape) = 0;
    virtual void Add(const b2PolygonShape& shape) = 0;
    virtual void Add(const b2EdgeShape& shape) = 0;

private:
    Vec2 Scaled(Vec2 p) const { return {p.x * scale_.x, p.y * scale_.y}; }

    Vec2 scale_;
    int skipped_ = 0;
};

class FixtureBuilder final : public ScaledShapeBuilder {
public:
    FixtureBuilder(Collider2D& collider, b2Body& body, Vec2 scale, std::vector<b2Fixture*>& out)
        : ScaledShapeBuilder(scale), collider_(collider), body_(body), out_(out) {}

private:
    void Add(const b2CircleShape& shape) override { AddFixture(shape); }
    void Add(const b2PolygonShape& shape) override { AddFixture(shape); }
    void Add(const b2EdgeShape& shape) override { AddFixture(shape); }

    void AddFixture(const b2Shape& shape) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so pointing at the caller's local one is enough.
        def.shape = &shape;
        def.density = 1.0f;
        def.friction = collider_.friction();
        def.restitution = collider_.bounciness();
        def.isSensor = collider_.isTrigger();
        // Leads from a fixture back to its collider, which must therefore stay at this address as
        // long as the fixture exists.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
        // The body owns the fixture; the list only borrows the pointer.
        out_.push_back(body_.CreateFixture(&def));
    }

    Collider2D& collider_;
    b2Body& body_;
    std::vector<b2Fixture*>& out_;
};

// A projectile's shapes, exactly as a fixture would hold them.
class LocalShapeBuilder final : public ScaledShapeBuilder {
public:
    LocalShapeBuilder(Vec2 scale, std::vector<physics::LocalShape>& out) : ScaledShapeBuilder(scale), out_(out) {}

private:
    void Add(const b2CircleShape& shape) override { Next(b2Shape::e_circle).circle = shape; }
    void Add(const b2PolygonShape& shape) override { Next(b2Shape::e_polygon).polygon = shape; }
    void Add(const b2EdgeShape& shape) override { Next(b2Shape::e_edge).edge = shape; }

    // The reference holds only until the next shape is added, as the list may move; the Add
    // overloads fill it at once.
    physics::LocalShape& Next(b2Shape::Type type) {
        out_.emplace_back();
        out_.back().type = type;
        return out_.back();
    }

    std::vector<physics::LocalShape>& out_;
};

// Counts the shapes a collider would make, to size its lists before it first makes them.
class ShapeCounter final : public ShapeBuilder {
public:
    // Counts without the size checks of ScaledShapeBuilder, so shapes that end up skipped get room
    // as well.
    void Box(Vec2, Vec2) override { ++count; }
    void Circle(Vec2, float) override { ++count; }
    void ConvexPolygon(const Vec2*, int) override { ++count; }
    void Edge(Vec2, Vec2) override { ++count; }
    std::size_t count = 0;
};

// Shared by all colliders, so the missing physics is reported once and not per object.
bool warnedNoPhysics = false;

}  // namespace

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    // Destroyed without OnDestroy (the world is going away): leave quietly.
    if (physics_) physics_->DetachCollider(*this);
}

void Collider2D::Reflect(FieldVisitor& visitor) {
    visitor.Field("isTrigger", isTrigger_);
    visitor.Field("offset", offset_);
    visitor.Field("friction", friction_);
    visitor.Field("bounciness", bounciness_);
}

// For subclasses to call after reading their own fields, as CircleCollider2D does, so that the
// rebuild sees the complete set of values.
void Collider2D::AfterReflect(FieldVisitor& visitor) {
    if (visitor.IsReading()) Rebuild();
}

void Collider2D::Preload() {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return;
    physics->ReserveBody(gameObject(), *this);
    ShapeCounter counter;
    BuildShapes(counter);
    // Which path the shapes take is only known when they are made, so both get room.
    fixtures_.reserve(counter.count);
    if (!local_) local_ = std::make_unique<ColliderLocalShapes>();
    local_->shapes.reserve(counter.count);
}

void Collider2D::OnEnable() {
    // Disabling keeps the attachment, so only the first enable, or one after ForgetPhysics, has to
    // attach.
    if (!physics_) {
        Physics2D* physics = Physics2D::For(world());
        if (!physics) {
            if (!warnedNoPhysics) {
                warnedNoPhysics = true;
                Log::Warning(std::string(TypeName()) + " on " + gameObject().name() +
                             ": this world has no physics; colliders take no part in contacts");
            }
            return;
        }
        physics->AttachCollider(*this);
    }
    // AttachCollider must have set both pointers by now. The sync comes before CreateShapes, which
    // reads the scale stored on the body.
    physics_->SyncBody(*body_);
    CreateShapes();
}

void Collider2D::OnDisable() {
    if (!physics_) return;
    // Shapes go first so that a receiver of the exit no longer finds this collider in a query.
    DestroyShapes();
    physics_->DropContacts(*this, true);
}

void Collider2D::OnDestroy() {
    if (physics_) physics_->DetachCollider(*this);
}

// Fixtures are only forgotten here, not destroyed, so the caller must deal with them or their
// body. The local list keeps its memory for reuse.
void Collider2D::ForgetPhysics() {
    physics_ = nullptr;
    body_ = nullptr;
    fixtures_.clear();
    if (local_) local_->shapes.clear();
    projectile_ = false;
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // The rebuild also asks again whether the shapes take the projectile path.
    Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    // Box2D contacts that already exist keep the friction they were given.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

int Collider2D::shapeCount() const {
    if (projectile_) return local_ ? static_cast<int>(local_->shapes.size()) : 0;
    return static_cast<int>(fixtures_.size());
}

bool Collider2D::hasShapes() const { return shapeCount() > 0; }

bool Collider2D::isLive() const { return hasShapes() && body_ && body_->simulated; }

Bounds2D Collider2D::bounds() const {
    if (!hasShapes()) {
        // With no shapes the bounds shrink to the object's position, without the offset.
        Vec2 p = transform().position();
        return {p, p};
    }
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    physics::ForEachShape(*this, [&](const b2Shape& shape, const b2Transform& xf) {
        for (int child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB piece;
            shape.ComputeAABB(&piece, xf, child);
            if (shape.GetType() != b2Shape::e_circle) {
                // Box2D pads polygons and edges with a skin; the bounds are the shape drawn.
                b2Vec2 skin(shape.m_radius, shape.m_radius);
                piece.lowerBound += skin;
                piece.upperBound -= skin;
            }
            // The first piece replaces the zeroed box; combining with that would stretch the
            // bounds to the world origin.
            if (first) box = piece;
            else box.Combine(piece);
            first = false;
        }
        return true;
    });
    return {ToVec2(box.lowerBound), ToVec2(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    const b2Vec2 p = ToB2(point);
    // The callback answers false at a shape that holds the point, and the outer negation turns
    // that into a hit. Box2D edges have no inside, so they never contain a point.
    return !physics::ForEachShape(*this, [&](const b2Shape& shape, const b2Transform& xf) {
        return !shape.TestPoint(xf, p);
    });
}

void Collider2D::Rebuild() {
    // A change made while detached or disabled needs no work here: OnEnable builds the shapes from
    // the current values.
    if (!physics_ || !body_ || !isActiveAndEnabled()) return;
    // Read before DestroyShapes, after which the answer would always be false.
    bool wasLive = hasShapes();
    DestroyShapes();
    CreateShapes();
    // A collider rebuilt into nothing no longer touches anything.
    if (wasLive && !hasShapes()) physics_->DropContacts(*this, true);
}

void Collider2D::CreateShapes() {
    if (!physics_ || !body_) return;
    // Must precede the new choice of path below, because DestroyShapes relies on the old
    // projectile_ to clear the right list.
    if (hasShapes()) DestroyShapes();
    const Vec2 scale = body_->syncedScale;
    int skipped = 0;
    projectile_ = physics_->TakesProjectilePath(*this);
    if (projectile_) {
        if (!local_) local_ = std::make_unique<ColliderLocalShapes>();
        local_->shapes.clear();
        LocalShapeBuilder builder(scale, local_->shapes);
        BuildShapes(builder);
        skipped = builder.skipped();
    } else {
        FixtureBuilder builder(*this, *body_->body, scale, fixtures_);
        BuildShapes(builder);
        skipped = builder.skipped();
    }
    if (hasShapes()) physics_->OnShapesCreated(*this);
    // Said once: a scale tween through zero would otherwise repeat it every frame.
    if (skipped > 0 && !warnedTooSmall_ && scale.x != 0.0f && scale.y != 0.0f) {
        // Kept per collider. A scale of exactly zero on either axis neither warns nor uses up the
        // warning.
        warnedTooSmall_ = true;
        Log::Warning(std::string(TypeName()) + " on " + gameObject().name() + ": " + std::to_string(skipped) +
                     " shape(s) too small or thin to collide, left out");
    }
}

void Collider2D::DestroyShapes() {
    if (!hasShapes()) return;
    if (projectile_) {
        local_->shapes.clear();
    } else {
        // Box2D refuses fixture changes while its world is stepping, so this must not run from
        // inside a step callback.
        for (b2Fixture* f : fixtures_) body_->body->DestroyFixture(f);
        fixtures_.clear();
    }
    // Comes after the lists are cleared, so physics finds the collider already without shapes.
    physics_->OnShapesDestroyed(*this);
}

}  // namespace sv
