#pragma once
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

class GameObject;

// The player's guns (PlayerShooting) as the controller, the movement, the skills and the
// projectiles drive them, each call with the player's root object. Without a shooting part the
// calls do nothing, except that the character still turns to the side it aims at.
class PlayerWeapons {
public:
    static constexpr std::string_view kServiceName = "player shooting";
    virtual ~PlayerWeapons() = default;

    virtual void Fire(GameObject& /*player*/, float /*angleDegrees*/) {}
    virtual void LayFire(GameObject& /*player*/) {}
    virtual void DisableFire(GameObject& /*player*/) {}
    virtual void SetAnimFireGunFlame(GameObject& /*player*/, float /*angleDegrees*/) {}
    // Turns the character to the side of the angle. Without guns only the skeleton turns.
    virtual void CheckFlipPlayer(GameObject& player, float angleDegrees);
    virtual void SetAnglePosSpawBullet(GameObject& /*player*/, float /*z*/) {}
    virtual void SetDirectionPosSpawBullet(GameObject& /*player*/, bool /*facingLeft*/) {}
    virtual void SetLayPositionBulletForGun(GameObject& /*player*/) {}
    virtual void SetDefaulPosBullet(GameObject& /*player*/) {}
    virtual void DisableEffecSpawBullet(GameObject& /*player*/) {}
    // One small missile from a C Plus rocket's blast.
    virtual void SpawnSmallRocket(Vec2 positionSpawn, float deltaPosZ);

    static void DefaultCheckFlipPlayer(GameObject& player, float angleDegrees);

private:
    bool warnedSmallRocket_ = false;
};

}  // namespace sv
