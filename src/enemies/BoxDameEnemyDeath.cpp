/*
 * Deals contact damage through a repeating call that runs between trigger enter and exit. The
 * handle in player names the current target for both the repeats and the exit test.
 */
#include "enemies/BoxDameEnemyDeath.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void BoxDameEnemyDeath::Reflect(FieldVisitor& v) { v.Field("damage", damage); }

const MessageTable& BoxDameEnemyDeath::Messages() const {
    static const MessageTable table{Answer<&BoxDameEnemyDeath::SendDamage>("SendDamage")};
    return table;
}

void BoxDameEnemyDeath::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag(CombatNames::Tags::HealPlayer)) return;
    player = hit.handle();
    // A second enter without an exit would otherwise leave two repeats running and double the
    // damage rate.
    CancelInvoke("SendDamage");
    SendDamage();
    InvokeRepeating("SendDamage", kRepeatSeconds, kRepeatSeconds);
}

void BoxDameEnemyDeath::OnTriggerExit2D(Collider2D& other) {
    // Another object leaving must not stop the damage to the one still inside.
    if (other.gameObject().handle() != player) return;
    CancelInvoke("SendDamage");
    player = {};
}

void BoxDameEnemyDeath::SendDamage() {
    GameObject* target = player.Get();
    // The target can vanish without a trigger exit, so the repeat also ends itself here.
    if (!target) {
        CancelInvoke("SendDamage");
        return;
    }
    // The cast drops the fraction: a scaled damage of 3.7 hurts for 3.
    world().SendMessage(*target, CombatNames::Messages::TakeDamage, MessageArg::Int(static_cast<int>(damage)), true);
}

}  // namespace sv
