/*
 * Gives enemy bullets their flight step, their contact rule and their way back to the pool.
 * Nothing here calls Move, so a kind that does not call it each frame stands still.
 */
#include "enemies/BulletGeneral.h"

#include <cmath>
#include <numbers>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/HardLevel.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void BulletGeneral::Reflect(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("damage", damage);
}

void BulletGeneral::Move() {
    // Turns the local step into world axes by hand. With direction (1, 0), speed 2, a 0.5 s frame
    // and a rotation of 90 degrees, the local step (1, 0) becomes (0, 1).
    const float r = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const Vec2 local = direction * (speed * time().deltaTime);
    transform().Translate({local.x * c - local.y * s, local.x * s + local.y * c});
}

void BulletGeneral::Despawn() {
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawnBulletEnemy(gameObject());
}

void BulletGeneral::OnTriggerEnter2D(Collider2D& other) {
    // One bullet can touch several colliders; after the first has sent it back, the rest are
    // ignored.
    if (!gameObject().activeInHierarchy()) return;
    GameObject& hit = other.gameObject();
    if (hit.CompareTag(CombatNames::Tags::HealPlayer)) {
        Despawn();
        world().SendMessage(hit, CombatNames::Messages::TakeDamage, MessageArg::Int(HardLevel::DamageStart(damage)),
                            true);
    } else if (hit.CompareTag(CombatNames::Tags::Ground)) {
        Despawn();
    }
}

}  // namespace sv
