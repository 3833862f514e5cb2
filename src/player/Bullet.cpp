/*
 * Flies a pooled projectile along its own rotation and ends the flight on a hit, on leaving the
 * view or after too long unseen. These endings go through DespawBullet, which also clears the
 * per-flight state, because the same instance is launched again. Update moves the shot first and
 * then runs the unseen countdown, while a hit on a body goes through SetBullet. SetFlipBullet sets
 * the local direction that MoveBullet later turns by the rotation, so facing and aim stay
 * separate.
 */
#include "player/Bullet.h"

#include <cmath>
#include <numbers>

#include "core/CombatEffects.h"
#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/GunConfig.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/SpriteShape.h"
#include "platform/Transform.h"
#include "player/ProjectileCombat.h"

namespace sv {

void Bullet::Reflect(FieldVisitor& v) {
    v.Field("bulletID", bulletID);
    v.Field("damage", damage);
    v.Field("speedMove", speedMove);
    v.Field("vectorMove", vectorMove);
    v.Field("isBulletEnemy", isBulletEnemy);
}

void Bullet::Awake() {
    if (auto* s = gameObject().GetComponent<SpriteShape>()) sprite_ = Ref<SpriteShape>(s->handle());
    if (auto* c = gameObject().GetComponent<Collider2D>()) hitBox_ = Ref<Collider2D>(c->handle());
}

void Bullet::Update() {
    MoveBullet();
    // Once the shot has been seen, the countdown is over for this flight and OnBecameInvisible
    // handles the return.
    if (seen_) return;
    const Engine* engine = Engine::Of(world());
    if (!engine || !engine->renderer().hasView()) return;
    unseenFor_ += time().deltaTime;
    if (unseenFor_ >= kUnseenSeconds) DespawBullet();
}

Vec2 Bullet::Heading() const {
    const float r = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// Where the player's shots land; enemy shots already burst into their own effect.
void Bullet::Sparks(bool onBody) {
    if (isBulletEnemy) return;
    const Vec2 h = Heading();
    // The same turn as in MoveBullet, so the sparks follow the real flight: a left-flipped shot at
    // rotation 0 gives (-1, 0).
    const Vec2 travel{vectorMove.x * h.x - vectorMove.y * h.y, vectorMove.x * h.y + vectorMove.y * h.x};
    world().services().Get<CombatEffects>().ImpactSparks(transform().position(), travel, onBody);
}

void Bullet::MoveBullet() {
    const Vec2 h = Heading();
    // With vectorMove (1, 0), speed 15, a 0.02 s frame and a rotation of 90 degrees, local is
    // (0.3, 0) and the step below becomes (0, 0.3).
    const Vec2 local = vectorMove * (speedMove * time().deltaTime);
    // The move is in the projectile's own frame: the spawn rotation aims it.
    transform().Translate({local.x * h.x - local.y * h.y, local.x * h.y + local.y * h.x});
}

void Bullet::OnTriggerEnter2D(Collider2D& other) {
    // A contact reported after the shot went back to its pool must not hit a second target.
    if (!gameObject().activeInHierarchy()) return;
    GameObject& hit = other.gameObject();
    if (ProjectileCombat::IsEnemy(hit)) {
        if (isTriggerEnemy) return;
        isTriggerEnemy = true;
        SetBullet(hit);
    } else if (hit.CompareTag(CombatNames::Tags::Ground)) {
        SpawEffectBulletTrigger();
        Sparks(false);
        DespawBullet();
    } else if (ProjectileCombat::IsBossBox(hit)) {
        // Boss boxes do not use the isTriggerEnemy latch; the active check above is what stops a
        // repeat.
        SetBullet(hit);
    }
}

void Bullet::OnBecameVisible() { seen_ = true; }

void Bullet::OnBecameInvisible() { DespawBullet(); }

void Bullet::DespawBullet() {
    // Two endings can meet, such as a hit and leaving the view; the second must not return the
    // object again.
    if (!gameObject().activeSelf()) return;
    GameUtil::ObjectPoolDespawn(isBulletEnemy ? CombatNames::Pools::BulletEnemyPool : CombatNames::Pools::ObjectPool,
                                gameObject());
    isTriggerEnemy = false;
    seen_ = false;
    unseenFor_ = 0.0f;
}

void Bullet::SpawEffectExplosion() {
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion1, transform().position());
}

void Bullet::SpawEffectBulletTrigger() {
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Effect1, transform().position());
}

void Bullet::SendDamage(GameObject& target) { ProjectileCombat::SendTakeDamage(target, damage, false); }

void Bullet::SetFlipBullet(bool isLeft) {
    vectorMove = isLeft ? Vec2{-1.0f, 0.0f} : Vec2{1.0f, 0.0f};
    if (SpriteShape* s = sprite_.Get()) s->flipX = isLeft;
    if (Collider2D* box = hitBox_.Get()) {
        Vec2 offset = box->offset();
        // Left keeps the offset at or above zero, right at or below it: 0.2 becomes -0.2 for right
        // and stays 0.2 for left, so repeated calls do not toggle it.
        if ((isLeft && offset.x < 0.0f) || (!isLeft && offset.x > 0.0f)) {
            offset.x = -offset.x;
            box->SetOffset(offset);
        }
    }
}

void Bullet::SetBullet(GameObject& target) {
    // The shot goes back first, so whatever the damage sets off finds this flight already over.
    // The effects still read its position afterwards.
    DespawBullet();
    SpawEffectBulletTrigger();
    Sparks(true);
    SendDamage(target);
}

void Bullet::ApplyData() {
    if (bulletID < GameContext::GUN_M || bulletID > GameContext::GUN_C_PLUS) return;
    damage = GunConfig::DamageBullet(bulletID);
    speedMove = GunConfig::SpeedBullet(bulletID);
}

}  // namespace sv
