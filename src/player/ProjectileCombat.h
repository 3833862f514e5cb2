#pragma once
#include <vector>

#include "platform/Handle.h"
#include <string_view>

#include "platform/Physics2D.h"

namespace sv {

class FieldVisitor;
class GameObject;

// The damage rules every player weapon shares: which tag takes which message, and sending it
// without noise when nobody in the level answers it yet.
class ProjectileCombat {
public:
    ProjectileCombat() = delete;

    static bool IsEnemy(const GameObject& object);
    static bool IsBossBox(const GameObject& object);
    // "Enemy" or "HealthBoneBoss": something a player weapon may hurt.
    static bool IsDamageable(const GameObject& object);

    // "TakeDamage" with the whole damage. A message that no receiver is required for stays
    // silent even before any class answering it has been used in the world.
    static void SendTakeDamage(GameObject& target, int damage, bool required);
    // Area and continuous weapons: "TakeDamage" to "Enemy", "TakeDamageBoss" to "HealthBoneBoss",
    // nothing to any other tag. The fraction of the damage is dropped.
    static void SendAreaDamage(GameObject& target, float damage, bool required);
    // Area skills keep the objects inside them; these keep such a list without duplicates and
    // hit every listed object that still exists, dropping the ones that are gone.
    static void AddTarget(std::vector<ObjectHandle>& targets, const GameObject& object);
    static void RemoveTarget(std::vector<ObjectHandle>& targets, const GameObject& object);
    static void DamageEach(std::vector<ObjectHandle>& targets, int damage, bool required);

    // A layer mask setting; -1 (every layer) reads naturally in JSON.
    static void ReflectMask(FieldVisitor& v, std::string_view name, LayerMask& mask);
};

}  // namespace sv
