/*
 * Turns a trap's settings into messages to the player and gives derived traps one test for whom to
 * hit and one switch for their collider. Derived traps call these from their trigger handlers;
 * nothing here runs by itself.
 */
#include "enemies/Traps.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void Traps::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("health", health);
    v.Field("healthTrap", healthTrap);
    v.Field("stunType", stunType);
}

void Traps::SendStun(Stun type, GameObject& player) {
    using M = CombatNames::Messages;
    switch (type) {
        case Stun::Damage: world().SendMessage(player, M::TakeDamage, MessageArg::Int(health), true); break;
        case Stun::Slow: world().SendMessage(player, M::TakeSlow, MessageArg::Int(time), true); break;
        case Stun::Immobile:
            // Callers may ask for Immobile unconditionally; the default stunType, Damage, makes
            // that request send nothing.
            if (stunType == static_cast<int>(Stun::Immobile)) {
                world().SendMessage(player, M::TakeImmobile, MessageArg::Int(time), true);
            }
            break;
    }
}

bool Traps::IsPlayerHitBox(const Collider2D& other) {
    return other.gameObject().CompareTag(CombatNames::Tags::HealPlayer);
}

Collider2D* Traps::Box() const { return gameObject().GetComponent<Collider2D>(); }

void Traps::SwitchBox(bool on) const {
    // A trap without a collider is left as it is.
    if (Collider2D* box = Box()) box->SetEnabled(on);
}

}  // namespace sv
