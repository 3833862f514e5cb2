/*
 * Relays two messages from a body part to the enemy that owns it. Both handlers go through
 * Owner(), which looks the enemy up on first use and keeps a handle to it; with no owner the
 * message is dropped.
 */
#include "enemies/BoneTakeDamageEnemy.h"

#include "core/CombatNames.h"
#include "enemies/EnemyParts.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void BoneTakeDamageEnemy::Reflect(FieldVisitor& v) { v.Field("parentObj", parentObj); }

const MessageTable& BoneTakeDamageEnemy::Messages() const {
    static const MessageTable table{
        Answer<&BoneTakeDamageEnemy::TakeDamage>(CombatNames::Messages::TakeDamage),
        Answer<&BoneTakeDamageEnemy::TakeFreezing>(CombatNames::Messages::TakeFreezing),
    };
    return table;
}

// A handle that no longer resolves leads to a new search, and a failed search is not remembered,
// so the next hit tries again.
GameObject* BoneTakeDamageEnemy::Owner() const {
    if (GameObject* known = owner_.Get()) return known;
    GameObject* found = EnemyParts::Ancestor(gameObject(), parentObj);
    if (found) owner_ = found->handle();
    return found;
}

void BoneTakeDamageEnemy::TakeDamage(int damage) {
    if (GameObject* owner = Owner()) {
        world().SendMessage(*owner, CombatNames::Messages::TakeDamage, MessageArg::Int(damage), true);
    }
}

void BoneTakeDamageEnemy::TakeFreezing(float seconds) {
    if (GameObject* owner = Owner()) {
        world().SendMessage(*owner, CombatNames::Messages::TakeFreezing, MessageArg::Float(seconds), true);
    }
}

}  // namespace sv
