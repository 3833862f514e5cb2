#pragma once

namespace sv {

class GameObject;
class World;

// How enemies reach the player and the camera: the player through the level controller, which
// knows the character it spawned; the camera through the scene's camera and the framing the
// level camera publishes in GameContext.
class EnemyTargeting {
public:
    EnemyTargeting() = delete;

    // The player's root object; null outside a level or before the character exists.
    static GameObject* Player(World& world);
    // Tells the player's auto-aim to drop its target and search again.
    static void ReleaseTarget(World& world);
    // The camera's centre x; false when the scene has no camera.
    static bool CameraX(const World& world, float& x);
    // Half the width the camera shows: GameContext::sizeBoundCam, or the camera's own size when
    // the level camera has not measured it yet.
    static float CameraHalfWidth(const World& world);
};

}  // namespace sv
