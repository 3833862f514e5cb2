/*
 * Passes a death's reports to services looked up in the enemy's world on each call, so nothing is
 * kept between calls.
 */
#include "enemies/EnemyReports.h"

#include "core/GameContext.h"
#include "core/LevelSession.h"
#include "enemies/AchievementService.h"
#include "enemies/WayProgress.h"
#include "platform/World.h"

namespace sv {

void EnemyReports::CheckEndWay(World& world) { world.services().Get<WayProgress>().CheckEndWay(); }

void EnemyReports::AddKillEnemy(World& world) {
    const int mode = GameContext::numHard;
    // Other modes leave before the achievement service is looked up.
    if (mode < GameContext::NORMAL || mode > GameContext::HELL) return;
    world.services().Get<AchievementService>().AddKillEnemy(mode);
}

void EnemyReports::PlayEnemyDie(World& world) { world.services().Get<LevelSession>().PlaySound(kEnemyDieSound); }

}  // namespace sv
