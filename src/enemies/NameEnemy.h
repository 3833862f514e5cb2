#pragma once
#include <optional>
#include <string_view>

namespace sv {

// The enemy kinds a wave entry can spawn; each value's name is its template in "EnemyPool".
enum class NameEnemy : int {
    EnemySpider = 0,
    EnemyShooter1 = 1,
    Death = 2,
    Bomber = 3,
    FeralGirl = 4,
    FlyShooterRocket = 5,
    FlyBomber = 6,
    FlyWorm = 7,
    SmallWorm = 8,
    SmallWorm2 = 9,
    BladeEnemy = 10,
    WormFlyFollow = 11,
    EnemySpiderCave = 12,
    BladeEnemyHard = 13,
    BomberHard = 14,
    EnemyShooter2 = 15,
    Berseker = 16,
    DroneOne = 17,
    Tank = 18,
};

constexpr int kNameEnemyCount = 19;

// The template name of a kind ("EnemySpider"); empty for a value outside the enumeration.
std::string_view NameEnemyTemplate(NameEnemy kind);
// The kind whose template name this is.
std::optional<NameEnemy> NameEnemyFromTemplate(std::string_view templateName);
// Whether a spawn of this kind adds one to the kills its way needs. The bomb-dropping flyer,
// the feral enemy and the small worms do not: they come and go without holding the way up.
bool NameEnemyCounted(NameEnemy kind);
bool NameEnemyCounted(std::string_view templateName);

}  // namespace sv
