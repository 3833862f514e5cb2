/*
 * Turns a contact with the player's hit box into a damage message and, if asked, a push. The
 * amount comes from `DamageToSend`, which depends on whether an owner has ever called `SetDamage`.
 */
#include "enemies/DamageEnemy.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/KnockBackDestination.h"
#include "enemies/HardLevel.h"
#include "core/ScreenEdges.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {
void DamageEnemy::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("takeKnockBack", takeKnockBack);
}

// The base is kept apart because `SetDamage` overwrites `damage`.
void DamageEnemy::Awake() { damageStart = damage; }

void DamageEnemy::SetDamage(int scaledDamage) {
    damage = scaledDamage;
    // Nothing here clears this, so a box fed once keeps sending its owner's value and is not
    // scaled a second time.
    fedByOwner_ = true;
}

int DamageEnemy::DamageToSend() const { return fedByOwner_ ? damage : HardLevel::DamageStart(damageStart); }

void DamageEnemy::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag(CombatNames::Tags::HealPlayer)) return;
    if (GameContext::playerDie) return;
    world().SendMessage(hit, CombatNames::Messages::TakeDamage, MessageArg::Int(DamageToSend()), true);
    if (!takeKnockBack) return;
    float left = 0.0f, right = 0.0f;
    // Without camera edges there is no destination to work out; the damage has already been sent.
    if (!world().services().Get<ScreenEdges>().EdgesX(left, right)) return;
    const float destination = KnockBackDestination::FromContactBox(transform().position().x,
                                                                   hit.transform().position().x, left, right);
    world().SendMessage(hit, CombatNames::Messages::TakeKnockBack, MessageArg::Float(destination), true);
}

}  // namespace sv
