#pragma once
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Vec2.h"

namespace sv {

class Rigidbody2D;
class World;

// The game's single way into the named pools, plus the small helpers every shooter needs: aim
// angles between points and the pop-up of modal dialogs. Spawning needs the world whose engine
// owns the pools; returning an instance finds its pool by itself.
class GameUtil {
public:
    GameUtil() = delete;

    // "ObjectPool", or the named pool. Position and rotation are those of the spawned object.
    static void ObjectPoolSpawn(World& world, std::string_view name, Vec2 position, float rotation = 0.0f);
    static void ObjectPoolSpawn(World& world, std::string_view poolName, std::string_view name, Vec2 position,
                                float rotation = 0.0f);
    // As above, handing back the activated instance; null when the pool could not give one.
    static GameObject* objectPoolSpawn(World& world, std::string_view name, Vec2 position, float rotation = 0.0f);
    static GameObject* objectPoolSpawn(World& world, std::string_view poolName, std::string_view name,
                                       Vec2 position, float rotation = 0.0f);
    // Hands the instance back to the pool it came from; an object no pool made is destroyed.
    static void ObjectPoolDespawn(GameObject& object);
    static void ObjectPoolDespawn(std::string_view poolName, GameObject& object);

    // Enemy bullets live in "BulletEnemyPool".
    static void ObjectPoolSpawnBulletEnemy(World& world, std::string_view name, Vec2 position,
                                           float rotation = 0.0f);
    static GameObject* objectPoolSpawnBulletEnemy(World& world, std::string_view name, Vec2 position,
                                                  float rotation = 0.0f);
    static void ObjectPoolDespawnBulletEnemy(GameObject& object);

    // Direction from a to b, counter-clockwise from the positive x axis, in (-180, 180].
    static float AngleInDeg(Vec2 a, Vec2 b);
    // The signed turn from one heading to another, degrees in (-180, 180].
    static float DeltaAngle(float from, float to);
    static float AngleInRad(Vec2 a, Vec2 b);
    // The unsigned angle (0..180) between p1->p2 and the positive x axis, negative when p1 is not
    // left of p2; 0 with that sign for points closer than 1e-15.
    static float getAngleBetweenTwoVector(Vec2 p1, Vec2 p2);

    template <class T>
    static bool HasComponent(const GameObject& object) {
        return object.GetComponent<T>() != nullptr;
    }
    static Rigidbody2D* GetRigidbody2D(const GameObject& object);

    // Pops a modal dialog up (scale to 1 over 0.2 s) and marks the level paused; hiding shrinks
    // it to 0.01, then switches it off and lifts the pause. Both run on real time, since the
    // dialogs they serve are often opened while the time scale is 0.
    static void ShowDialog(GameObject& dialog);
    static void HideDialog(GameObject& dialog);

    static constexpr float kDialogTweenSeconds = 0.2f;
};

}  // namespace sv
