#pragma once
#include <string_view>
#include <vector>

#include "core/CombatNames.h"
#include "enemies/Turn.h"
#include "platform/Component.h"

namespace sv {

// A wave spawner, standing where its enemies appear. Started by its way (first or second wave)
// or by a side-wave marker, it runs its turns one after another: a warning on its side of the
// screen, a wait, then each entry's enemies from "EnemyPool". Several spawners of a way run at
// the same time. Counted kinds add to the kills the running way needs. How each kind's copy is
// set up, and whether it counts, is the kind's own business (`EnemyKinds`).
class SpawEnemy : public Component {
public:
    using T = CombatNames::Templates;
    static constexpr std::string_view POOL_ENEMY_NAME = CombatNames::Pools::EnemyPool;
    static constexpr std::string_view ENEMY_SPIDER = T::EnemySpider;
    static constexpr std::string_view ENEMY_SPIDER_CAVE = T::EnemySpiderCave;
    static constexpr std::string_view ENEMY_SHOOTER_1 = T::EnemyShooter1;
    static constexpr std::string_view ENEMY_SHOOTER_2 = T::EnemyShooter2;
    static constexpr std::string_view DEATH = T::Death;
    static constexpr std::string_view BOMBER = T::Bomber;
    static constexpr std::string_view BOMBER_HARD = T::BomberHard;
    static constexpr std::string_view FERAL_GIRL = T::FeralGirl;
    static constexpr std::string_view FLY_SHOOTER_ROCKET = T::FlyShooterRocket;
    static constexpr std::string_view FLY_BOMBER = T::FlyBomber;
    static constexpr std::string_view FLY_WORM = T::FlyWorm;
    static constexpr std::string_view WORM_FLY_FOLLOW = T::WormFlyFollow;
    static constexpr std::string_view SMALL_WORM = T::SmallWorm;
    static constexpr std::string_view SMALL_WORM_2 = T::SmallWorm2;
    static constexpr std::string_view BLADE_ENEMY = T::BladeEnemy;
    static constexpr std::string_view BLADE_ENEMY_HARD = T::BladeEnemyHard;
    static constexpr std::string_view BERSEKER = T::Berseker;
    static constexpr std::string_view DRONE_ONE = T::DroneOne;
    static constexpr std::string_view TANK = T::Tank;

    std::string_view TypeName() const override { return "SpawEnemy"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;

    // Runs the turns from the first; a spawner started twice runs them twice, side by side.
    void StartSpawnEnemy();
    void SpawnEnemyMultiTime(int number, std::string_view name, float percentHP, bool canMove);
    // One enemy of the template at this spawner; null (with one log line) when there is no
    // such template or its pool is full, and then nothing is counted.
    GameObject* SpawnEnemy(std::string_view name, float percentHP, bool canMove);

    // On the left of the screen: its enemies face and move right; otherwise left.
    bool isLeft = false;
    std::vector<Turn> Turns;

private:
    Routine RunTurns();
    int runs_ = 0;
};

}  // namespace sv
