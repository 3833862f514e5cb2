/*
 * Gives a trap hit points, a bar and two ways to blow up. Touch damages the player and goes
 * straight to Blow, while gunfire lowers healthTrap, redraws the bar and reaches Blow only at 0.
 * The bar compares healthTrap with startHealth, which is taken afresh each time the object is
 * enabled.
 */
#include "enemies/TrapExp.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

const MessageTable& TrapExp::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{Answer<&TrapExp::TakeDamage>(M::TakeDamage), Answer<&TrapExp::TargetNow>(M::TargetNow),
                                    Answer<&TrapExp::TakeFreezing>(M::TakeFreezing)};
    return table;
}

void TrapExp::Reflect(FieldVisitor& v) {
    Traps::Reflect(v);
    v.Field("healthBar", healthBar);
}

void TrapExp::OnEnable() {
    // At least 1, because FillBar divides by it.
    startHealth = std::max(1, healthTrap);
    FillBar();
}

void TrapExp::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayerHitBox(other)) return;
    // The damage goes out first, since Blow deactivates this object.
    SendStun(Stun::Damage, other.gameObject());
    Blow(CombatNames::Templates::Explosion1);
}

void TrapExp::TakeDamage(int damage) {
    // A barrel already blown (a second bullet of the same frame) takes nothing more.
    if (startHealth <= 0 || healthTrap <= 0) return;
    // Negative damage counts as 0 and the result stops at 0: 10 points less 4 leave 6, while a hit
    // of 25 leaves 0, not -15.
    healthTrap = std::max(0, healthTrap - std::max(0, damage));
    FillBar();
    if (healthTrap > 0) return;
    Log::Info("Die");
    Blow(CombatNames::Templates::Explosion3);
}

void TrapExp::Blow(std::string_view blast) {
    GameUtil::ObjectPoolSpawn(world(), blast, transform().position());
    gameObject().SetActive(false);
}

void TrapExp::FillBar() const {
    GameObject* bar = healthBar.empty() ? nullptr : gameObject().FindChild(healthBar);
    if (!bar) return;
    const Vec2 s = bar->transform().localScale();
    // Only x changes, so the bar keeps its height: 6 of 10 points give a scale of 0.6.
    bar->transform().SetLocalScale({static_cast<float>(healthTrap) / static_cast<float>(std::max(1, startHealth)), s.y});
}

}  // namespace sv
