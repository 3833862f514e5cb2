/*
 * Sends damage to the player's hit box on each entry, keeping no state between contacts.
 */
#include "enemies/DamageEnemyBone.h"

#include "core/CombatNames.h"
#include "enemies/HardLevel.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void DamageEnemyBone::Reflect(FieldVisitor& v) {
    v.Field("damageStart", damageStart);
    v.Field("damageLv", damageLv);
}

void DamageEnemyBone::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag(CombatNames::Tags::HealPlayer)) return;
    // Scaled here rather than stored, so a change of difficulty counts from the next contact.
    world().SendMessage(hit, CombatNames::Messages::TakeDamage, MessageArg::Int(HardLevel::DamageStart(damageStart)),
                        true);
}

}  // namespace sv
