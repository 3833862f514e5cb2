/*
 * Forwards enemy reports to the plugged-in callbacks, and the death sound to ProjectileHooks.
 */
#include "enemies/EnemyHooks.h"

#include "core/GameContext.h"
#include "player/ProjectileHooks.h"

namespace sv {

void EnemyHooks::CheckEndWay() {
    if (checkEndWay) checkEndWay();
}

void EnemyHooks::AddKillEnemy() {
    const int mode = GameContext::numHard;
    // A mode outside NORMAL to HELL reports no kill, even with the hook plugged in.
    if (mode < GameContext::NORMAL || mode > GameContext::HELL) return;
    if (addKillEnemy) addKillEnemy(mode);
}

void EnemyHooks::PlayEnemyDie() { ProjectileHooks::PlaySound(kEnemyDieSound); }

void EnemyHooks::Reset() {
    checkEndWay = {};
    addKillEnemy = {};
}

}  // namespace sv
