/*
 * Zeroes the five in-memory achievement counters and leaves stored values alone.
 */
#include "core/AchievementContext.h"

namespace sv {

void AchievementContext::ResetMemory() {
    numberKillEnemyNormal = 0;
    numberKillEnemyHard = 0;
    numberKillEnemyHell = 0;
    numberTotalFinish = 0;
    numberTotalReceived = 0;
}

}  // namespace sv
