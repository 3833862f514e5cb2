/*
 * Moves a bomb by its own velocity and gravity, and ends it on contact or out of sight. falling_
 * governs it all: while it is false, Update, contacts and leaving the screen do nothing. Drop sets
 * it, Hold and PutAway clear it, and OnEnable resets the bomb so that a reused one starts clean.
 */
#include "enemies/BoomFlyBoomer.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/HardLevel.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void BoomFlyBoomer::Reflect(FieldVisitor& v) {
    v.Field("damageStart", damageStart);
    v.Field("objPool", objPool);
    v.Field("launchVelocity", launchVelocity);
    v.Field("launchGravity", launchGravity);
}

void BoomFlyBoomer::OnEnable() {
    Hold();
    seen_ = false;
    if (launchVelocity.x != 0.0f || launchVelocity.y != 0.0f) {
        Drop(launchGravity);
        // Must follow Drop, which zeroes the velocity; the other way round the throw would become
        // a plain fall.
        velocity_ = launchVelocity;
    }
}

void BoomFlyBoomer::Drop(float gravityScale) {
    gravityScale_ = gravityScale;
    velocity_ = {};
    falling_ = true;
}

void BoomFlyBoomer::Hold() {
    falling_ = false;
    velocity_ = {};
    gravityScale_ = 0.0f;
}

void BoomFlyBoomer::Update() {
    if (!falling_) return;
    const float dt = time().deltaTime;
    // Speed changes before position: from rest at scale 1 with a 0.1 s frame, velocity.y becomes
    // -0.981 and the bomb moves down 0.0981 in that same frame.
    velocity_.y -= kGravity * gravityScale_ * dt;
    transform().Translate(velocity_ * dt);
}

void BoomFlyBoomer::OnBecameVisible() { seen_ = true; }

void BoomFlyBoomer::OnBecameInvisible() {
    // A held bomb rides its carrier in and out of sight; only a loose one is done with.
    if (falling_ && seen_) PutAway();
}

void BoomFlyBoomer::PutAway() {
    falling_ = false;
    if (!gameObject().activeSelf()) return;
    if (objPool) {
        GameUtil::ObjectPoolDespawnBulletEnemy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void BoomFlyBoomer::OnTriggerEnter2D(Collider2D& other) {
    if (!falling_ || !gameObject().activeInHierarchy()) return;
    GameObject& hit = other.gameObject();
    const bool onPlayer = hit.CompareTag(CombatNames::Tags::HealPlayer);
    if (!onPlayer && !hit.CompareTag(CombatNames::Tags::Ground)) return;
    // Spawned before PutAway, while the bomb still stands where it hit.
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion1, transform().position());
    if (onPlayer) {
        world().SendMessage(hit, CombatNames::Messages::TakeDamage,
                            MessageArg::Int(HardLevel::DamageStart(damageStart)), true);
    }
    PutAway();
}

}  // namespace sv
