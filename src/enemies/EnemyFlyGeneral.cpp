#include "enemies/EnemyFlyGeneral.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/EnemyHooks.h"
#include "enemies/EnemyParts.h"
#include "enemies/HardLevel.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void EnemyFlyGeneral::Reflect(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("startHealth", startHealth);
    v.Field("parentHealth", parentHealth);
    v.Field("healthBar", healthBar);
    v.Field("box", box);
    v.Field("damageStart", damageStart);
    v.Field("stSpawCoin", stSpawCoin);
    v.Field("numberCoin", numberCoin);
    v.Field("nbPercent", nbPercent);
    v.Field("checkEndWay", checkEndWay);
    v.Field("stBoss", stBoss);
}

const MessageTable& EnemyFlyGeneral::Messages() const {
    static const MessageTable table{Answer<&EnemyFlyGeneral::TargetNow>(CombatNames::Messages::TargetNow)};
    return table;
}

GameObject* EnemyFlyGeneral::Part(const std::string& path) const { return EnemyParts::Find(gameObject(), path); }

void EnemyFlyGeneral::Awake() {
    baseSpeed_ = speed;
    EnemyParts::Show(Part(parentHealth), false);
}

void EnemyFlyGeneral::Start() {
    healthEnemy = healthEnemyStart = HardLevel::HealthStart(startHealth);
    damage = HardLevel::DamageStart(damageStart);
}

void EnemyFlyGeneral::Move() { transform().Translate(direction * (speed * time().deltaTime)); }

void EnemyFlyGeneral::SetSpeed() { speed = HardLevel::SpeedStart(baseSpeed_); }

void EnemyFlyGeneral::SetHealthBar(int amount) {
    EnemyParts::Show(Part(parentHealth), true);
    if (healthEnemy <= 0.0f) return;
    healthEnemy = std::max(0.0f, healthEnemy - static_cast<float>(amount));
    EnemyParts::SetBarFill(Part(healthBar), healthEnemyStart > 0.0f ? healthEnemy / healthEnemyStart : 0.0f);
    if (healthEnemy <= 0.0f) Die();
}

void EnemyFlyGeneral::Die() {
    if (stSpawCoin && EnemyCoinDrop::RollPercent(nbPercent)) {
        for (int i = 0; i < numberCoin; ++i) {
            EnemyCoinDrop::Spawn(world(), CombatNames::Templates::CoinCenter, transform().position());
        }
    }
    die = true;
    if (!checkEndWay) return;
    EnemyHooks::AddKillEnemy();
    EnemyHooks::CheckEndWay();
}

void EnemyFlyGeneral::TargetNow() { isTargeting = true; }

}  // namespace sv
