#include "player/HomingMissile.h"

#include <cmath>

#include "core/CombatEffects.h"
#include "core/CombatNames.h"
#include "core/GunConfig.h"
#include "core/LevelCamera.h"
#include "core/LevelSession.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerWeapons.h"
#include "player/ProjectileCombat.h"

namespace sv {

void HomingMissile::Reflect(FieldVisitor& v) {
    Bullet::Reflect(v);
    v.Field("rotatingSpeed", rotatingSpeed);
    v.Field("rotatingSpeedNotarget", rotatingSpeedNotarget);
    v.Field("isLeft", isLeft);
    v.Field("needFollow", needFollow);
    v.Field("gunCUnlocked", gunCUnlocked);
    v.Field("isSmallMissile", isSmallMissile);
    v.Field("posSpawnSmallMissile", posSpawnSmallMissile);
    ProjectileCombat::ReflectMask(v, "layerEnemy", layerEnemy);
    v.Field("rangeTakeDamage", rangeTakeDamage);
    v.Field("rangeAttack", rangeAttack);
}

const MessageTable& HomingMissile::Messages() const {
    static const MessageTable table{Answer<&HomingMissile::DisableFollowTarget>("DisableFollowTarget")};
    return table;
}

void HomingMissile::Awake() {
    Bullet::Awake();
    if (auto* b = gameObject().GetComponent<Rigidbody2D>()) body_ = Ref<Rigidbody2D>(b->handle());
}

void HomingMissile::OnEnable() {
    // Each flight may blast once; the launcher says so too, but a reused rocket must never
    // come back already spent.
    isTakeDame = false;
    // The body still carries the last flight's motion until the first steering frame.
    if (Rigidbody2D* b = body_.Get()) {
        b->SetVelocity({});
        b->SetAngularVelocity(0.0f);
    }
}

void HomingMissile::Start() {
    ApplyData();
    // A small missile launched before its first start keeps the half C Plus damage it was
    // given rather than the table's full value.
    if (isSmallMissile) damage = GunConfig::CPlus_damageBullet / 2;
}

void HomingMissile::SetFlipBullet(bool left) {
    // A rocket turns by its body, so it is mirrored whole (picture, blast point and all) by its
    // scale rather than by flipping the picture; set, not toggled, so a launcher that also
    // mirrors the scale agrees with it.
    isLeft = left;
    vectorMove = left ? Vec2{-1.0f, 0.0f} : Vec2{1.0f, 0.0f};
    const Vec2 scale = transform().localScale();
    transform().SetLocalScale({left ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
}

void HomingMissile::SetTarget(GameObject* object) { target = object ? object->handle() : ObjectHandle{}; }

void HomingMissile::MoveBullet() {
    const Vec2 r = Heading();
    GameObject* t = target.Get();
    float spin = 0.0f;
    if (t && t->activeInHierarchy() && needFollow) {
        const Vec2 d = (transform().position() - t->transform().position()).Normalized();
        float s = r.y * d.x - r.x * d.y;
        if (isLeft) s = -s;
        value = s;
        spin = s * rotatingSpeed * 5.0f;
    } else {
        // Homing is over or the target is gone: the last signal keeps turning it, harder.
        spin = value * rotatingSpeedNotarget;
    }
    const Vec2 velocity = (isLeft ? -r : r) * speedMove;
    if (Rigidbody2D* b = body_.Get()) {
        b->SetAngularVelocity(spin);
        b->SetVelocity(velocity);
        return;
    }
    // Without a body the rocket moves itself.
    const float dt = time().deltaTime;
    transform().SetRotation(transform().rotation() + spin * dt);
    transform().Translate(velocity * dt);
}

void HomingMissile::OnTriggerEnter2D(Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    const GameObject& hit = other.gameObject();
    if (ProjectileCombat::IsDamageable(hit) || hit.CompareTag(CombatNames::Tags::Ground)) Explode();
}

void HomingMissile::Explode() {
    DespawBullet();
    SpawEffectExplosion();
    world().services().Get<LevelCamera>().ShakeBlast(isSmallMissile ? kSmallMissileBlastRadius : kRocketBlastRadius);
    CombatEffects& fx = world().services().Get<CombatEffects>();
    fx.BlastDebris(transform().position(), isSmallMissile ? kSmallMissileBlastRadius : kRocketBlastRadius);
    // The small missiles come in pairs after the rocket: only the rocket's own blast holds.
    if (!isSmallMissile) fx.HitStop(kHitStopSeconds);
    world().services().Get<LevelSession>().PlaySound("cHit");
    rangeTakeDamage = isSmallMissile ? kSmallMissileBlastRadius : kRocketBlastRadius;
    if (!isTakeDame) TakeDamageEnemy();
    if (gunCUnlocked && !isSmallMissile) {
        const Vec2 from = transform().TransformPoint(posSpawnSmallMissile);
        world().services().Get<PlayerWeapons>().SpawnSmallRocket(from, kSmallMissileAngle);
        world().services().Get<PlayerWeapons>().SpawnSmallRocket(from, -kSmallMissileAngle);
    }
}

void HomingMissile::TakeDamageEnemy() {
    isTakeDame = true;
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return;
    physics->OverlapCircleAll(transform().position(), rangeTakeDamage, found_, layerEnemy);
    for (Collider2D* c : found_) {
        GameObject& victim = c->gameObject();
        if (ProjectileCombat::IsDamageable(victim)) ProjectileCombat::SendTakeDamage(victim, damage, false);
    }
}

void HomingMissile::SetDelayDisableFollowTarget() {
    needFollow = true;
    CancelInvoke("DisableFollowTarget");
    Invoke("DisableFollowTarget", kFollowSeconds);
}

void HomingMissile::DisableFollowTarget() { needFollow = false; }

void HomingMissile::SetMoveSmallMisile() {
    isSmallMissile = true;
    isTakeDame = false;
    damage = GunConfig::CPlus_damageBullet / 2;
    FindRandomTarget();
    SetDelayDisableFollowTarget();
}

void HomingMissile::FindRandomTarget() {
    target = {};
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return;
    physics->OverlapCircleAll(transform().position(), rangeAttack, found_, layerEnemy);
    std::erase_if(found_, [](Collider2D* c) { return !ProjectileCombat::IsDamageable(c->gameObject()); });
    if (found_.empty()) return;
    const int pick = Random::Active().Range(0, static_cast<int>(found_.size()));
    target = found_[static_cast<std::size_t>(pick)]->gameObject().handle();
}

}  // namespace sv
