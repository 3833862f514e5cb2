/*
 * Throws its object along an arc by moving the transform frame by frame. Start launches a routine
 * that waits, finds the target, asks LaunchVelocity for a speed and then applies gravity itself.
 * The target's position is read once, so later movement of the target does not bend the arc.
 */
#include "player/ThrowSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace sv {

void ThrowSimulation::Reflect(FieldVisitor& v) { v.Field("targetName", targetName); }

void ThrowSimulation::Start() { StartRoutine("SimulateProjectile", SimulateProjectile()); }

std::optional<Vec2> ThrowSimulation::LaunchVelocity(Vec2 start, Vec2 target) {
    const float vy = std::sqrt(2.0f * kArcHeight * kGravity);
    // Clamped: a target higher than the top would take the root of a negative number. An
    // unreadable height stays unreadable and fails the check below.
    float fall = 2.0f * (kArcHeight + start.y - target.y) / kGravity;
    if (fall < 0.0f) fall = 0.0f;
    // Rise time plus fall time. For a level target 10 units to the right, vy is about 9.9, each
    // half takes about 1.01 s, and vx comes to 10 / 2.02, about 4.95.
    const float flightTime = vy / kGravity + std::sqrt(fall);
    if (!std::isfinite(flightTime) || flightTime <= 0.0f) return std::nullopt;
    const float vx = (target.x - start.x) / flightTime;
    if (!std::isfinite(vx)) return std::nullopt;
    return Vec2{vx, vy};
}

Routine ThrowSimulation::SimulateProjectile() {
    co_await WaitSeconds(kStartDelay);
    GameObject* target = Target.Get();
    // The name is looked up only after the delay, so a target created during that second is still
    // found.
    if (!target && !targetName.empty()) target = world().Find(targetName);
    if (!target) {
        Log::Warning("ThrowSimulation on " + gameObject().name() + ": no target to throw at");
        co_return;
    }
    const std::optional<Vec2> launch = LaunchVelocity(transform().position(), target->transform().position());
    if (!launch) {
        Log::Warning("ThrowSimulation on " + gameObject().name() + ": the throw has no finite flight time, skipped");
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < kFlightSeconds) {
        const float dt = time().deltaTime;
        // elapsed is still the time before this frame, so the first step uses the full launch
        // speed.
        transform().Translate({launch->x * dt, (launch->y - kGravity * elapsed) * dt});
        elapsed += dt;
        co_await NextFrame();
    }
}

}  // namespace sv
