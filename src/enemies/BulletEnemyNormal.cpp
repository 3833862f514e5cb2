/*
 * Sends itself back on the player or the ground, and ignores contacts once inactive. The damage
 * goes out as stored, with no difficulty scaling here.
 */
#include "enemies/BulletEnemyNormal.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "player/ProjectileCombat.h"

namespace sv {

void BulletEnemyNormal::OnTriggerEnter2D(Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    GameObject& hit = other.gameObject();
    if (hit.CompareTag(CombatNames::Tags::HealPlayer)) {
        DespawBullet();
        ProjectileCombat::SendTakeDamage(hit, damage, false);
    } else if (hit.CompareTag(CombatNames::Tags::Ground)) {
        DespawBullet();
    }
}

}  // namespace sv
