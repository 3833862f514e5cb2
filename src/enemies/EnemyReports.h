#pragma once
#include <string_view>

namespace sv {

class World;

// What every dying enemy reports, through the services of its world: one death to the running
// way, one kill to the achievements for the mode being played, and the death's sound.
class EnemyReports {
public:
    EnemyReports() = delete;

    // The effect clip of an enemy's death.
    static constexpr std::string_view kEnemyDieSound = "enemyDie";

    static void CheckEndWay(World& world);
    // One kill for GameContext.numHard (1, 2 or 3; nothing otherwise).
    static void AddKillEnemy(World& world);
    static void PlayEnemyDie(World& world);
};

}  // namespace sv
