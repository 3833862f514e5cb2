/*
 * Ends the bullet on whatever ShotMeets accepts and leaves an explosion from the boss's pools in
 * its place. Without those pools it just disappears.
 */
#include "enemies/BulletHowler.h"

#include "enemies/KindSteps.h"
#include "enemies/PoolHellHowler.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void BulletHowler::Reflect(FieldVisitor& v) { v.Field("damageStart", damageStart); }

void BulletHowler::OnTriggerEnter2D(Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    if (!KindSteps::ShotMeets(world(), other.gameObject(), damageStart)) return;
    const Vec2 at = transform().position();
    gameObject().SetActive(false);
    if (PoolHellHowler* pools = PoolHellHowler::Of(world())) pools->Take(pools->expbullet, at);
}

// Leaving the screen switches it off with no explosion.
void BulletHowler::OnBecameInvisible() { gameObject().SetActive(false); }

}  // namespace sv
