/*
 * Sends damage when the player's hit box touches it, then switches its own collider off until a
 * delayed BoxOn brings it back. The collider's enabled state is the record of the rest, so nothing
 * else has to be reset.
 */
#include "enemies/HealthBoxTrap.h"

#include "core/CombatNames.h"
#include "enemies/HardLevel.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

const MessageTable& HealthBoxTrap::Messages() const {
    static const MessageTable table{Answer<&HealthBoxTrap::BoxOn>("BoxOn")};
    return table;
}

void HealthBoxTrap::Reflect(FieldVisitor& v) {
    v.Field("damageStart", damageStart);
    v.Field("timeBox", timeBox);
    v.Field("stBox", stBox);
}

Collider2D* HealthBoxTrap::Box() const {
    if (stBox) return gameObject().GetComponent<BoxCollider2D>();
    return gameObject().GetComponent<CircleCollider2D>();
}

// A box switched off mid-rest (its owner pooled) comes back ready.
void HealthBoxTrap::OnEnable() { BoxOn(); }

void HealthBoxTrap::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    Collider2D* box = Box();
    // A touch reported while the box rests must neither bite nor queue a second BoxOn.
    if (box && !box->enabled()) return;
    // Scaled afresh for each bite, so `damageStart` stays the base value.
    world().SendMessage(other.gameObject(), CombatNames::Messages::TakeDamage,
                        MessageArg::Int(HardLevel::DamageStart(damageStart)), true);
    if (box) box->SetEnabled(false);
    Invoke("BoxOn", timeBox);
}

void HealthBoxTrap::BoxOn() {
    if (Collider2D* box = Box()) box->SetEnabled(true);
}

}  // namespace sv
