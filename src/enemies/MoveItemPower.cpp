/*
 * Moves an item along a path computed from its start point and the time elapsed, not from its
 * previous position. OnEnable clears `flying_`, so each new flight takes a fresh start point in
 * its first Update.
 */
#include "enemies/MoveItemPower.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void MoveItemPower::Reflect(FieldVisitor& v) {
    v.Field("dxfTime", dxfTime);
    v.Field("dySin", dySin);
    v.Field("sinDx", sinDx);
    v.Field("isAxisY", isAxisY);
}

void MoveItemPower::Awake() { templateDxfTime_ = dxfTime; }

// Multiplying the stored template speed keeps repeated calls from piling up: -1 given twice at
// speed 3 stays -3.
void MoveItemPower::SetDirection(int direction) { dxfTime = templateDxfTime_ * static_cast<float>(direction); }

void MoveItemPower::OnEnable() {
    elapsed_ = 0.0f;
    flying_ = false;
}

Vec2 MoveItemPower::PositionAt(float t) const {
    if (isAxisY) return {startPosition.x + 2.0f * std::sin(2.4f * t), startPosition.y + 1.5f * t};
    // The bob follows the distance flown, so a negative `dxfTime` also mirrors the sine.
    return {startPosition.x + t * dxfTime, startPosition.y + dySin * std::sin(t * dxfTime * sinDx)};
}

void MoveItemPower::Update() {
    // The start is taken on the first frame, after whoever made the item has placed it.
    if (!flying_) {
        flying_ = true;
        startPosition = transform().position();
        elapsed_ = 0.0f;
    } else {
        elapsed_ += time().deltaTime;
    }
    transform().SetPosition(PositionAt(elapsed_));
}

}  // namespace sv
