#pragma once
#include "platform/Vec2.h"

namespace sv {

class GameObject;

// The motion step every ground enemy shares (the general base, the pooled walkers and gunners,
// the melee enemy): horizontal speed eases toward the wanted speed, gravity pulls, and the
// character mover of the body moves it against the level and hands back what it really did.
class EnemyMotion {
public:
    EnemyMotion() = delete;

    // √(2 × jumpHeight × −gravity): 12.25 units/s with the defaults.
    static float JumpSpeed(float jumpHeight, float gravity);
    // √(jumpHeight × −gravity): the lower take-off of a walker's hop, 8.66 units/s with the defaults.
    static float HopSpeed(float jumpHeight, float gravity);

    // One frame of `dt` game seconds. The horizontal velocity moves toward `targetSpeedX` by
    // clamp(damping × dt, 0, 1), ground or air damping by the mover's last contact; gravity is
    // added; the body moves by velocity × dt and the mover's resulting velocity comes back. A
    // body without a mover just translates.
    static void Step(GameObject& body, Vec2& velocity, float targetSpeedX, float gravity, float groundDamping,
                     float inAirDamping, float dt);
    // Whether the body's mover stood on something after its last move.
    static bool Grounded(const GameObject& body);
};

}  // namespace sv
