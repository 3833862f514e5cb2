/*
 * Moves its object in a straight line from Launch until its lifetime ends or Release is called,
 * with flying_ gating Update. Release returns it to the pool that owns it, or else deactivates it.
 */
#include "platform/PatternBullet.h"

#include <cmath>

#include "platform/BulletPatternEmitter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void PatternBullet::Reflect(FieldVisitor& v) {
    v.Field("velocity", velocity_);
    v.Field("lifetime", lifetime_);
}

void PatternBullet::OnDisable() {
    flying_ = false;
    age_ = 0.0f;
}

void PatternBullet::Launch(Vec2 velocity, float lifetime, ComponentHandle emitter) {
    velocity_ = velocity;
    // Negative and non-finite lifetimes become 0, which Update treats as no limit.
    lifetime_ = std::isfinite(lifetime) && lifetime > 0.0f ? lifetime : 0.0f;
    age_ = 0.0f;
    emitter_ = emitter;
    flying_ = true;
}

void PatternBullet::Update() {
    if (!flying_) return;
    float dt = time().deltaTime;
    transform().Translate(velocity_ * dt);
    age_ += dt;
    if (lifetime_ > 0.0f && age_ >= lifetime_) Release();
}

void PatternBullet::Release() {
    flying_ = false;
    GameObject& bullet = gameObject();
    // An inactive bullet is not despawned a second time.
    if (!bullet.activeSelf()) return;
    Engine* engine = Engine::Of(world());
    if (engine && engine->pools().Owns(bullet)) engine->pools().Despawn(bullet);
    else bullet.SetActive(false);
}

// The cast is unchecked, so Launch's handle must refer to a BulletPatternEmitter.
BulletPatternEmitter* PatternBullet::emitter() const { return static_cast<BulletPatternEmitter*>(emitter_.Get()); }

}  // namespace sv
