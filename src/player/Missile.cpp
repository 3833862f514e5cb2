/*
 * Steers a rocket by turning its heading toward the target within a per-frame limit, then moving
 * it along that heading. Without a target it flies straight on.
 */
#include "player/Missile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameUtil.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

}  // namespace

void Missile::Reflect(FieldVisitor& v) {
    v.Field("targetName", targetName);
    v.Field("lifetime", lifetime);
    v.Field("turnSpeed", turnSpeed);
    v.Field("speed", speed);
}

void Missile::SetTarget(GameObject* object) { target = object ? object->handle() : ObjectHandle{}; }

void Missile::Start() {
    // A target set before the start wins over the name.
    if (!target.Get() && !targetName.empty()) SetTarget(world().Find(targetName));
}

void Missile::Update() {
    const float dt = time().deltaTime;
    age_ += dt;
    // The flag lets the delayed removal be requested only once; the rocket keeps steering and
    // flying during that last second.
    if (age_ > lifetime && !ending_) {
        ending_ = true;
        world().Destroy(gameObject(), 1.0f);
    }
    float heading = transform().rotation();
    if (GameObject* t = target.Get()) {
        const Vec2 to = t->transform().position() - transform().position();
        if (to.LengthSquared() > 0.0f) {
            const float wanted = std::atan2(to.y, to.x) * kDegrees;
            // At 300 degrees per second a 0.02 s frame allows 6 degrees, so a target 90 degrees
            // off takes 15 such frames.
            const float step = turnSpeed * dt;
            heading += std::clamp(GameUtil::DeltaAngle(heading, wanted), -step, step);
            transform().SetRotation(heading);
        }
    }
    const float r = heading / kDegrees;
    transform().Translate(Vec2{std::cos(r), std::sin(r)} * (speed * dt));
}

}  // namespace sv
