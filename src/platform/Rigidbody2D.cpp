/*
 * Ties a component to one Box2D body. The settings live in the component's own fields, so they can
 * be set or loaded before any body exists, and ApplySettings pushes them to the body once Awake
 * has attached it. Setters then write both the field and the body, while velocities, forces and
 * pose belong to the body alone. Without a body the getters answer zero or the transform's pose,
 * and forces and velocities are dropped. Code that wakes the body also clears sleepTime, the
 * engine's own count to sleep, so that the two agree.
 */
#include "platform/Rigidbody2D.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsInternal.h"
#include "platform/World.h"

namespace sv {

using physics::ToB2;
using physics::ToVec2;

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the three enumerators; Dynamic is also the field's default.
    return b2_dynamicBody;
}

// These words are the serialized form: Reflect compares against the same three when reading, so a
// change here needs the same change there.
const char* TypeText(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return "Dynamic";
        case RigidbodyType2D::Kinematic: return "Kinematic";
        case RigidbodyType2D::Static: return "Static";
    }
    return "Dynamic";
}

// Shared by all bodies, so a world without physics gives one warning and not one per object.
bool warnedNoPhysics = false;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->DetachRigidbody(*this);
}

void Rigidbody2D::Reflect(FieldVisitor& visitor) {
    // Starts as the current type's name, so a visitor that leaves the string untouched while
    // reading keeps the type as it is.
    std::string type = TypeText(bodyType_);
    visitor.Field("bodyType", type);
    if (visitor.IsReading()) {
        if (type == "Dynamic") bodyType_ = RigidbodyType2D::Dynamic;
        else if (type == "Kinematic") bodyType_ = RigidbodyType2D::Kinematic;
        else if (type == "Static") bodyType_ = RigidbodyType2D::Static;
        else Log::Warning("Rigidbody2D: unknown body type \"" + type + "\", kept " + TypeText(bodyType_));
    }
    visitor.Field("mass", mass_);
    visitor.Field("gravityScale", gravityScale_);
    visitor.Field("drag", drag_);
    visitor.Field("angularDrag", angularDrag_);
    visitor.Field("fixedRotation", fixedRotation_);
    // Runs after the last field is read, so the body gets the whole set at once; before Awake
    // there is no body and this does nothing.
    if (visitor.IsReading()) ApplySettings();
}

void Rigidbody2D::Preload() {
    if (Physics2D* physics = Physics2D::For(world())) physics->ReserveBody(gameObject(), *this);
}

void Rigidbody2D::Awake() {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) {
        if (!warnedNoPhysics) {
            warnedNoPhysics = true;
            Log::Warning("Rigidbody2D on " + gameObject().name() + ": this world has no physics; the body stays still");
        }
        return;
    }
    // Must come before ApplySettings, which returns at once while body_ is null.
    physics->AttachRigidbody(*this);
    ApplySettings();
}

void Rigidbody2D::OnEnable() {
    // Testing body_ alone is enough only while physics_ is set whenever body_ is; ForgetPhysics
    // clears both together to keep that true.
    if (body_) physics_->SetBodySimulated(*body_, true);
}

void Rigidbody2D::OnDisable() {
    if (body_) physics_->SetBodySimulated(*body_, false);
}

void Rigidbody2D::OnDestroy() {
    if (physics_) physics_->DetachRigidbody(*this);
}

void Rigidbody2D::ForgetPhysics() {
    physics_ = nullptr;
    body_ = nullptr;
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    b2Body* b = body_->body;
    b->SetType(ToB2(bodyType_));
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(drag_);
    b->SetAngularDamping(angularDrag_);
    b->SetFixedRotation(fixedRotation_);
    // Has to follow SetType and SetFixedRotation: both make Box2D recompute the mass from the
    // fixtures, which would override the mass set here.
    physics_->UpdateMass(*body_);
    b->SetAwake(bodyType_ != RigidbodyType2D::Static);
    body_->sleepTime = 0.0f;
    // Triggers change path with the body type: a dynamic body keeps them as Box2D fixtures.
    physics_->RefreshPaths(*body_);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    ApplySettings();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? ToVec2(body_->body->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!body_) return;
    body_->body->SetLinearVelocity(ToB2(velocity));
    // Box2D wakes the body and restarts its count to sleep; the engine's count follows.
    if (Vec2::Dot(velocity, velocity) > 0.0f) body_->sleepTime = 0.0f;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->body->GetAngularVelocity() * physics::kRadiansToDegrees : 0.0f;
}

// Box2D works in radians: 180 degrees per second is handed over as about 3.14. Zero does not wake
// a sleeping body, so sleepTime is left alone then.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) return;
    const float w = degreesPerSecond * physics::kDegreesToRadians;
    body_->body->SetAngularVelocity(w);
    if (w * w > 0.0f) body_->sleepTime = 0.0f;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->body->SetGravityScale(scale);
        // Box2D does not wake a body when its gravity scale changes, so a sleeping one would hang
        // where it is.
        body_->body->SetAwake(true);
        body_->sleepTime = 0.0f;
    }
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (body_) physics_->UpdateMass(*body_);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    body_->body->SetFixedRotation(fixed);
    // Changing the flag makes Box2D recompute mass and inertia, so this must come after it.
    physics_->UpdateMass(*body_);
}

Vec2 Rigidbody2D::position() const { return body_ ? ToVec2(body_->body->GetPosition()) : transform().position(); }

float Rigidbody2D::rotation() const {
    return body_ ? body_->body->GetAngle() * physics::kRadiansToDegrees : transform().rotation();
}

void Rigidbody2D::AddForce(Vec2 force) {
    // The true wakes the body; Box2D ignores a force on a sleeping one.
    if (body_) body_->body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (body_) body_->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (body_) body_->body->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // With no body or a static one no step would carry out a target, so the transform is written
    // directly.
    if (!body_ || bodyType_ == RigidbodyType2D::Static) {
        transform().SetPosition(position);
        return;
    }
    // Only a note for the physics step: a second call before it replaces the first target.
    // Rotation has its own flag, so either can be set without the other.
    body_->hasMoveTarget = true;
    body_->moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_ || bodyType_ == RigidbodyType2D::Static) {
        transform().SetRotation(degrees);
        return;
    }
    body_->hasRotationTarget = true;
    body_->rotationTarget = degrees;
}

bool Rigidbody2D::isAwake() const { return body_ && body_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (!body_) return;
    body_->body->SetAwake(true);
    body_->sleepTime = 0.0f;
}

}  // namespace sv
