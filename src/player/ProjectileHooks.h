#pragma once
#include <functional>
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

// Where projectiles reach the level's managers without knowing them. Each hook is named after
// the operation it stands for; the owner of that operation plugs itself in when its scene
// starts and clears the hook when it goes. An unplugged hook does nothing beyond one log line
// per kind, so a projectile never waits on a manager that is not there.
class ProjectileHooks {
public:
    ProjectileHooks() = delete;

    // GameScreenManager.MinusBullet: spend rounds of the gun in hand.
    using MinusBulletHook = std::function<void(int rounds)>;
    // PlayerShooting.SpawnSmallRocket: launch one small missile from a C Plus rocket's blast.
    using SpawnSmallRocketHook = std::function<void(Vec2 positionSpawn, float deltaPosZ)>;
    // SoundManager.PlaySound: one effect clip on top of what plays.
    using PlaySoundHook = std::function<void(std::string_view clip)>;

    static inline MinusBulletHook minusBullet;
    static inline SpawnSmallRocketHook spawnSmallRocket;
    static inline PlaySoundHook playSound;

    static void MinusBullet(int rounds);
    static void SpawnSmallRocket(Vec2 positionSpawn, float deltaPosZ);
    static void PlaySound(std::string_view clip);
    // The explosion shake of the level camera, when the level has one.
    static void ShakeExplosion();

    // Unplugs every hook (scene ends, tests).
    static void Reset();
};

}  // namespace sv
