/*
 * Gives flyers their shared movement, health and death. Awake keeps the template's speed, Start
 * derives health and damage from the difficulty, and a kind calls Move or its own motion each
 * frame. SetHealthBar is the way in for damage and calls the virtual Die on the killing hit, so a
 * kind's override runs there.
 */
#include "enemies/EnemyFlyGeneral.h"

#include "core/CombatNames.h"
#include "enemies/EnemyCoinDrop.h"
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

void EnemyFlyGeneral::Awake() {
    // Kept before SetSpeed can overwrite `speed`; working from this copy lets SetSpeed be called
    // repeatedly without the scaling adding up.
    baseSpeed_ = speed;
    vitals_.ShowBar(false);
}

void EnemyFlyGeneral::Start() {
    vitals_.Start(startHealth);
    damage = HardLevel::DamageStart(damageStart);
}

void EnemyFlyGeneral::Move() { transform().Translate(direction * (speed * time().deltaTime)); }

void EnemyFlyGeneral::SetSpeed() { speed = HardLevel::SpeedStart(baseSpeed_); }

void EnemyFlyGeneral::SetHealthBar(int amount) {
    vitals_.ShowBar(true);
    if (vitals_.Hurt(amount) == EnemyHealth::Hit::Killed) Die();
}

void EnemyFlyGeneral::Die() {
    // One roll decides for all coins: with 3 coins at 50 percent, either 3 drop or none.
    if (stSpawCoin && EnemyCoinDrop::RollPercent(nbPercent)) {
        for (int i = 0; i < numberCoin; ++i) {
            EnemyCoinDrop::Spawn(world(), CombatNames::Templates::CoinCenter, transform().position());
        }
    }
    // Set before the early return, so a flyer that doesn't count for the way is still marked dead.
    die = true;
    if (!checkEndWay) return;
    vitals_.CountKill();
    vitals_.CountForWay();
}

void EnemyFlyGeneral::TargetNow() { isTargeting = true; }

}  // namespace sv
