/*
 * Moves a free shot, or leaves a pattern bullet to its emitter, and ends both through Release.
 * Update, a trigger contact or leaving the view can end a shot; the first two go through Burst,
 * which adds the explosion.
 */
#include "enemies/BomBossFly.h"

#include <cmath>
#include <numbers>

#include "core/GameUtil.h"
#include "enemies/FlyBossGeneral.h"
#include "enemies/KindSteps.h"
#include "enemies/PoolFlyBoss.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void BomBossFly::Reflect(FieldVisitor& v) {
    v.Field("damageStart", damageStart);
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("stBulletHell", stBulletHell);
    v.Field("stExp", stExp);
}

// Shots are reused, so a sighting from the last flight must not count for this one.
void BomBossFly::OnEnable() { seen_ = false; }

void BomBossFly::Update() {
    // Tested first, so pattern bullets also skip the burst on a gunship's death.
    if (stBulletHell) return;
    if (FlyBossGeneral::stBossFlyDie) {
        Burst();
        return;
    }
    transform().Translate(Along(direction, transform().rotation()) * (speed * static_cast<float>(time().deltaTime)));
}

Vec2 BomBossFly::Along(Vec2 d, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    // The standard plane rotation, counter-clockwise for positive degrees: (1, 0) turned by 90
    // becomes (0, 1).
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

void BomBossFly::OnBecameInvisible() {
    // Rockets start above the view: only one that has been seen has left it.
    if (seen_) Release();
}

void BomBossFly::OnTriggerEnter2D(Collider2D& other) {
    // One step can report several contacts; after the first has released the shot, the rest are
    // ignored.
    if (!gameObject().activeInHierarchy()) return;
    if (KindSteps::ShotMeets(world(), other.gameObject(), damageStart)) Burst();
}

void BomBossFly::Burst() {
    if (stExp) {
        if (PoolFlyBoss* pools = PoolFlyBoss::Of(world())) pools->Take(pools->expbullet, transform().position());
    }
    Release();
}

void BomBossFly::Release() {
    // Guards against putting the same shot away twice.
    if (!gameObject().activeSelf()) return;
    if (stBulletHell) GameUtil::ObjectPoolDespawnBulletEnemy(gameObject());
    else gameObject().SetActive(false);
}

}  // namespace sv
