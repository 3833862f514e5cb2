#include "enemies/EnemyHooks.h"

#include "core/GameContext.h"

namespace sv {

void EnemyHooks::CheckEndWay() {
    if (checkEndWay) checkEndWay();
}

void EnemyHooks::AddKillEnemy() {
    const int mode = GameContext::numHard;
    if (mode < 1 || mode > 3) return;
    if (addKillEnemy) addKillEnemy(mode);
}

void EnemyHooks::Reset() {
    checkEndWay = {};
    addKillEnemy = {};
}

}  // namespace sv
