#pragma once
#include <functional>
#include <string_view>

namespace sv {

// Where enemies report to the managers around them without knowing them. Each hook is named
// after the operation it stands for; the owner plugs itself in when its scene starts and
// clears the hook when it goes. An unplugged hook does nothing.
class EnemyHooks {
public:
    EnemyHooks() = delete;

    // The effect clip of an enemy's death.
    static constexpr std::string_view kEnemyDieSound = "enemyDie";

    // StateControl.CheckEndWay: one counted death for the running way.
    static inline std::function<void()> checkEndWay;
    // AchievementManager.AddKillEnemyNormal / Hard / Hell, by the mode of the kill.
    static inline std::function<void(int numHard)> addKillEnemy;

    static void CheckEndWay();
    // Reports one kill to the achievements for GameContext.numHard (1, 2 or 3; no call otherwise).
    static void AddKillEnemy();
    // The "enemy die" effect, through the level's sound manager.
    static void PlayEnemyDie();

    static void Reset();
};

}  // namespace sv
