#pragma once
#include <functional>

namespace sv {

// Where enemies report to the managers around them without knowing them. Each hook is named
// after the operation it stands for; the owner plugs itself in when its scene starts and
// clears the hook when it goes. An unplugged hook does nothing (see the .cpp for what it logs).
class EnemyHooks {
public:
    EnemyHooks() = delete;

    // StateControl.CheckEndWay: one counted death for the running way.
    static inline std::function<void()> checkEndWay;
    // AchievementManager.AddKillEnemyNormal / Hard / Hell, by the mode of the kill.
    static inline std::function<void(int numHard)> addKillEnemy;

    static void CheckEndWay();
    // Reports one kill to the achievements for GameContext.numHard (1, 2 or 3; no call otherwise).
    static void AddKillEnemy();

    static void Reset();
};

}  // namespace sv
