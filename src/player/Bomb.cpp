#include "player/Bomb.h"

#include "core/CombatEffects.h"
#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/LevelCamera.h"
#include "core/LevelSession.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/ProjectileCombat.h"

namespace sv {

void Bomb::Reflect(FieldVisitor& v) {
    v.Field("rangeTakeDamage", rangeTakeDamage);
    v.Field("damage", damage);
    ProjectileCombat::ReflectMask(v, "layerEnemy", layerEnemy);
    v.Field("playerIsLeft", playerIsLeft);
}

void Bomb::Awake() {
    if (auto* b = gameObject().GetComponent<Rigidbody2D>()) body_ = Ref<Rigidbody2D>(b->handle());
}

void Bomb::Start() {
    // The first launch of a new instance is made again from a still body; switching the body
    // type drops the push already queued, so the grenade is pushed once, not twice.
    if (Rigidbody2D* b = body_.Get()) b->SetBodyType(RigidbodyType2D::Kinematic);
    ThrowBomb();
}

void Bomb::ThrowBomb() {
    Rigidbody2D* b = body_.Get();
    if (!b) return;
    b->SetBodyType(RigidbodyType2D::Dynamic);
    // A reused grenade still carries the fall that ended its last flight; every throw starts
    // from rest so it flies the same arc each time.
    b->SetVelocity({});
    b->SetAngularVelocity(0.0f);
    b->AddForce({playerIsLeft ? -kThrowForce.x : kThrowForce.x, kThrowForce.y});
}

void Bomb::OnTriggerEnter2D(Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    const GameObject& hit = other.gameObject();
    if (hit.CompareTag(CombatNames::Tags::Ground)) {
        GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion3, transform().position());
    } else if (ProjectileCombat::IsDamageable(hit)) {
        GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion1, transform().position());
    } else {
        return;
    }
    Explode();
}

void Bomb::Explode() {
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawn(gameObject());
    if (Rigidbody2D* b = body_.Get()) b->SetBodyType(RigidbodyType2D::Kinematic);
    world().services().Get<LevelCamera>().ShakeBlast(rangeTakeDamage);
    CombatEffects& fx = world().services().Get<CombatEffects>();
    fx.BlastDebris(transform().position(), rangeTakeDamage);
    fx.HitStop(kHitStopSeconds);
    if (Physics2D* physics = Physics2D::For(world())) {
        physics->OverlapCircleAll(transform().position(), rangeTakeDamage, found_, layerEnemy);
        for (Collider2D* c : found_) ProjectileCombat::SendAreaDamage(c->gameObject(), damage, true);
    }
    GameContext::isBomb = false;
    world().services().Get<LevelSession>().PlaySound("grenadeHit");
}

}  // namespace sv
