/*
 * Works out take-off speeds and moves a body by one frame, keeping its velocity in the caller's
 * variable between calls.
 */
#include "enemies/EnemyMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/CharacterMover.h"
#include "platform/GameObject.h"

namespace sv {

float EnemyMotion::JumpSpeed(float jumpHeight, float gravity) {
    // The floor at 0 keeps an upward gravity from giving the root of a negative number.
    return std::sqrt(std::max(0.0f, 2.0f * jumpHeight * -gravity));
}

float EnemyMotion::HopSpeed(float jumpHeight, float gravity) { return std::sqrt(std::max(0.0f, jumpHeight * -gravity)); }

void EnemyMotion::Step(GameObject& body, Vec2& velocity, float targetSpeedX, float gravity, float groundDamping,
                       float inAirDamping, float dt) {
    if (dt <= 0.0f) return;
    CharacterMover* mover = body.GetComponent<CharacterMover>();
    const bool grounded = mover && mover->isGrounded();
    const float damping = grounded ? groundDamping : inAirDamping;
    // With damping 20 and dt 0.02 the speed closes 0.4 of the gap, from 0 to 3.2 toward 8. The
    // clamp stops a long frame from overshooting.
    velocity.x += (targetSpeedX - velocity.x) * std::clamp(damping * dt, 0.0f, 1.0f);
    velocity.y += gravity * dt;
    if (!mover) {
        body.transform().Translate(velocity * dt);
        return;
    }
    mover->Move(velocity * dt, dt);
    velocity = mover->velocity();
}

bool EnemyMotion::Grounded(const GameObject& body) {
    const CharacterMover* mover = body.GetComponent<CharacterMover>();
    return mover && mover->isGrounded();
}

}  // namespace sv
