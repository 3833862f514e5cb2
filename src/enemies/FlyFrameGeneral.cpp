/*
 * Moves a flyer along a sine path and handles its damage and death. The path is computed from a
 * start point and an elapsed time, so whoever moves or turns the flyer must reset `firstPos` and
 * `fTime` together. Damage runs through `vitals_`, and only a killing hit reaches the virtual Die.
 */
#include "enemies/FlyFrameGeneral.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/HardLevel.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void FlyFrameGeneral::Reflect(FieldVisitor& v) {
    v.Field("dxfTime", dxfTime);
    v.Field("dySin", dySin);
    v.Field("sinDx", sinDx);
    v.Field("yObj", yObj);
    v.Field("startHealth", startHealth);
    v.Field("healthBar", healthBar);
    v.Field("parentBar", parentBar);
    v.Field("stSpawCoin", stSpawCoin);
    v.Field("numberCoin", numberCoin);
    v.Field("nbPercent", nbPercent);
    v.Field("setEndway", setEndway);
    v.Field("checkSpeedStart", checkSpeedStart);
}

const MessageTable& FlyFrameGeneral::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{
        Answer<&FlyFrameGeneral::TakeDamage>(M::TakeDamage),
        Answer<&FlyFrameGeneral::TargetNow>(M::TargetNow),
    };
    return table;
}

void FlyFrameGeneral::Awake() { vitals_.ShowBar(false); }

void FlyFrameGeneral::Start() {
    vitals_.Start(startHealth);
    firstPos = transform().position();
    // Overwrites the field itself, so running this again would feed in the already adjusted speed.
    if (checkSpeedStart) dxfTime = HardLevel::SpeedStart(dxfTime);
}

void FlyFrameGeneral::MoveSin() {
    fTime += time().deltaTime;
    const float along = fTime * dxfTime;
    const float x = transform().localScale().x > 0.0f ? firstPos.x - along : firstPos.x + along;
    // The wave follows distance, not time, so a faster flyer keeps the same curve. With the
    // defaults, after one second `along` is 3 and y is 1.2 * sin(3.6), about 0.53 below the start.
    const float y = firstPos.y + dySin * std::sin(along * sinDx);
    transform().SetPosition({x, y});
}

void FlyFrameGeneral::TakeDamage(int amount) {
    vitals_.ShowBar(true);
    if (vitals_.Hurt(amount) != EnemyHealth::Hit::Killed) return;
    Die();
    // Runs after Die, so an override that hands the object back to its pool has already done so
    // here.
    if (!setEndway) vitals_.CountForWay();
}

void FlyFrameGeneral::Die() {
    vitals_.CountKill();
    vitals_.PlayDeathSound();
    if (stSpawCoin && EnemyCoinDrop::RollPercent(nbPercent)) {
        for (int i = 0; i < numberCoin; ++i) {
            EnemyCoinDrop::Spawn(world(), CombatNames::Templates::CoinCenter, transform().position());
        }
    }
    die = true;
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::ExplosionC, transform().position());
    isTargeting = false;
    vitals_.ReleaseAim();
}

void FlyFrameGeneral::TargetNow() { isTargeting = true; }

}  // namespace sv
