#pragma once
#include <string_view>

namespace sv {

class GameObject;

// The level's camera as the player, the way controller and the bosses use it: shakes, the arena
// lock and a boss's cinematic. Without a level camera nothing shakes, locks or moves.
class LevelCamera {
public:
    static constexpr std::string_view kServiceName = "level camera";
    virtual ~LevelCamera() = default;

    virtual void Shake() {}
    virtual void ShakeExplosion() {}
    // An explosion's shake, stronger for a wider blast (`radius` in world units).
    virtual void ShakeBlast(float /*radius*/) { ShakeExplosion(); }
    virtual void LockArena(float /*left*/, float /*right*/, float /*bottom*/, float /*top*/) {}
    virtual void UnlockArena() {}
    // The camera rig's object.
    virtual GameObject* CameraObject() { return nullptr; }

    // A boss's intro: the view leaves what it follows, eases onto `lookAt` (zoomed to that
    // orthographic size; 0 keeps the zoom) and stays there until StopCinematic.
    virtual void PlayCinematic(GameObject& /*lookAt*/, float /*zoom*/) {}
    virtual void StopCinematic() {}
    // Whether the camera follows the player; a boss's intro takes the player out of it.
    virtual void FollowPlayer(bool /*follow*/) {}
    // One of the rig's shake presets by number (0 a shot, 1 an explosion, 2 a heavy landing,
    // 3 a boss's heaviest blow).
    virtual void ShakePreset(int /*preset*/) {}
};

}  // namespace sv
