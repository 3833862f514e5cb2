/*
 * Shuttles an object between two goals measured from the position that Start records. Each Update
 * takes one step and flips `isMoveLeft` on arrival, so the next frame heads for the other end.
 */
#include "enemies/MoveToPos.h"

#include <cmath>

#include "platform/GameTime.h"
#include "platform/Transform.h"

namespace sv {

void MoveToPos::Reflect(FieldVisitor& v) {
    v.Field("posLeft", posLeft);
    v.Field("posRight", posRight);
    v.Field("speed", speed);
    v.Field("isEnable", isEnable);
    v.Field("isMoveLeft", isMoveLeft);
}

void MoveToPos::Start() { origin_ = transform().position(); }

void MoveToPos::Update() {
    if (!isEnable) return;
    const Vec2 goal = origin_ + (isMoveLeft ? posLeft : posRight);
    const Vec2 at = transform().position();
    const Vec2 d = goal - at;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = speed * time().deltaTime;
    // A goal within reach is taken exactly: with 0.01 left and a step of 0.016 the object lands on
    // it. This also keeps a zero distance out of the division.
    const Vec2 next = distance <= step || distance <= 0.0f ? goal : at + d * (step / distance);
    transform().SetPosition(next);
    const Vec2 left = goal - next;
    if (left.x * left.x + left.y * left.y < kArrived) isMoveLeft = !isMoveLeft;
}

}  // namespace sv
