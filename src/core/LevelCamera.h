#pragma once
#include <string_view>

namespace sv {

class GameObject;

// The level's camera as the player and the way controller use it: shakes and the arena lock.
// Without a level camera nothing shakes and nothing is locked.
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
};

}  // namespace sv
