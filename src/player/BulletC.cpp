/*
 * Steers by blending the current velocity toward full speed at the target, then moves by the
 * result and turns the child picture after it. Without a live target the last velocity is kept, so
 * the rocket flies on straight.
 */
#include "player/BulletC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameUtil.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Transform.h"

namespace sv {
namespace {

}  // namespace

void BulletC::Reflect(FieldVisitor& v) {
    v.Field("maxSpeed", maxSpeed);
    v.Field("kProportionalConst", kProportionalConst);
    v.Field("currentVelocity", currentVelocity);
    v.Field("sprite", sprite);
}

void BulletC::Awake() {
    if (GameObject* s = gameObject().FindChild(sprite)) sprite_ = s->handle();
}

void BulletC::SetTarget(GameObject* object) { target = object ? object->handle() : ObjectHandle{}; }

void BulletC::Update() {
    const float dt = time().deltaTime;
    if (GameObject* t = target.Get()) {
        const Vec2 desired = (t->transform().position() - transform().position()).Normalized() * maxSpeed;
        const Vec2 error = desired - currentVelocity;
        // With the default 0.45 and a 0.02 s frame, 0.9% of the gap closes: from rest toward 0.15,
        // the first step adds 0.00135.
        currentVelocity += error * (kProportionalConst * dt);
    }
    transform().Translate(currentVelocity);
    // A zero velocity has no direction, so the picture keeps its angle.
    if (GameObject* s = sprite_.Get(); s && currentVelocity.LengthSquared() > 0.0f) {
        const float facing = std::atan2(currentVelocity.y, currentVelocity.x) * 180.0f / std::numbers::pi_v<float>;
        const float now = s->transform().rotation();
        // Any frame of 0.01 s or longer gives 1, which turns the picture all the way at once.
        const float k = std::clamp(dt * 100.0f, 0.0f, 1.0f);
        s->transform().SetRotation(now + GameUtil::DeltaAngle(now, facing) * k);
    }
}

}  // namespace sv
