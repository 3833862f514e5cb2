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

// Makes the Box2D fixtures of one collider on its object's body, in the body's frame.
class FixtureBuilder final : public ShapeBuilder {
public:
    FixtureBuilder(Collider2D& collider, b2Body& body, Vec2 scale, std::vector<b2Fixture*>& out)
        : collider_(collider), body_(body), scale_(scale), out_(out) {}

    void Box(Vec2 center, Vec2 size) override {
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
        if (count < 3 || count > b2_maxPolygonVertices) {
            ++skipped_;
            return;
        }
        b2Vec2 scaled[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) scaled[i] = ToB2(Scaled(points[i]));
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
        if (b2DistanceSquared(v1, v2) < b2_linearSlop * b2_linearSlop) return;  // a repeated point
        b2EdgeShape shape;
        shape.SetTwoSided(v1, v2);
        Add(shape);
    }

    // Shapes too small for Box2D to keep, left out.
    int skipped() const { return skipped_; }

private:
    Vec2 Scaled(Vec2 p) const { return {p.x * scale_.x, p.y * scale_.y}; }

    void Add(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1.0f;
        def.friction = collider_.friction();
        def.restitution = collider_.bounciness();
        def.isSensor = collider_.isTrigger();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
        out_.push_back(body_.CreateFixture(&def));
    }

    Collider2D& collider_;
    b2Body& body_;
    Vec2 scale_;
    std::vector<b2Fixture*>& out_;
    int skipped_ = 0;
};

bool warnedNoPhysics = false;

}  // namespace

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

void Collider2D::AfterReflect(FieldVisitor& visitor) {
    if (visitor.IsReading()) Rebuild();
}

void Collider2D::OnEnable() {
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

void Collider2D::ForgetPhysics() {
    physics_ = nullptr;
    body_ = nullptr;
    fixtures_.clear();
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

bool Collider2D::isLive() const { return !fixtures_.empty() && body_ && body_->body->IsEnabled(); }

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) {
        Vec2 p = transform().position();
        return {p, p};
    }
    b2AABB box{};
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB piece;
            shape->ComputeAABB(&piece, f->GetBody()->GetTransform(), child);
            if (shape->GetType() != b2Shape::e_circle) {
                // Box2D pads polygons and edges with a skin; the bounds are the shape drawn.
                b2Vec2 skin(shape->m_radius, shape->m_radius);
                piece.lowerBound += skin;
                piece.upperBound -= skin;
            }
            if (first) box = piece;
            else box.Combine(piece);
            first = false;
        }
    }
    return {ToVec2(box.lowerBound), ToVec2(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    for (b2Fixture* f : fixtures_) {
        if (f->TestPoint(ToB2(point))) return true;
    }
    return false;
}

void Collider2D::Rebuild() {
    if (!physics_ || !body_ || !isActiveAndEnabled()) return;
    bool wasLive = !fixtures_.empty();
    DestroyShapes();
    CreateShapes();
    // A collider rebuilt into nothing no longer touches anything.
    if (wasLive && fixtures_.empty()) physics_->DropContacts(*this, true);
}

void Collider2D::CreateShapes() {
    if (!physics_ || !body_) return;
    if (!fixtures_.empty()) DestroyShapes();
    FixtureBuilder builder(*this, *body_->body, body_->syncedScale, fixtures_);
    BuildShapes(builder);
    if (!fixtures_.empty()) physics_->OnShapesCreated(*this);
    // Said once: a scale tween through zero would otherwise repeat it every frame.
    Vec2 scale = body_->syncedScale;
    if (builder.skipped() > 0 && !warnedTooSmall_ && scale.x != 0.0f && scale.y != 0.0f) {
        warnedTooSmall_ = true;
        Log::Warning(std::string(TypeName()) + " on " + gameObject().name() + ": " + std::to_string(builder.skipped()) +
                     " shape(s) too small or thin to collide, left out");
    }
}

void Collider2D::DestroyShapes() {
    if (fixtures_.empty()) return;
    for (b2Fixture* f : fixtures_) body_->body->DestroyFixture(f);
    fixtures_.clear();
    physics_->OnShapesDestroyed(*this);
}

}  // namespace sv
