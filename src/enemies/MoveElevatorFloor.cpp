/*
 * Scrolls one shaft segment while the car moves and stacks the next segment of the ring on top
 * when this one comes into view. `checkFloor` holds each pass to a single counted floor, whether
 * the count comes from Update or from the segment below lifting this one.
 */
#include "enemies/MoveElevatorFloor.h"

#include "enemies/Elevator.h"
#include "enemies/ProgressView.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void MoveElevatorFloor::Reflect(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("floorHeight", floorHeight);
    v.Field("width", width);
    v.Field("posMain", posMain);
    v.Field("posOff", posOff);
}

void MoveElevatorFloor::OnEnable() { inView_ = false; }

void MoveElevatorFloor::CountFloor() {
    if (checkFloor) return;
    checkFloor = true;
    if (Elevator* car = elevator.Get()) car->AddFloor();
}

void MoveElevatorFloor::CameIntoView() {
    GameObject* next = floor2Active.Get();
    if (next && next != &gameObject()) {
        Vec2 at = transform().position();
        // A segment lifted before it reached the floor line has still gone past its floor.
        if (auto* segment = next->GetComponent<MoveElevatorFloor>()) {
            if (next->activeSelf() && next->transform().position().y < at.y) segment->CountFloor();
            // Cleared only after the count above, so that the lifted segment starts a new pass and
            // can count again.
            segment->checkFloor = false;
        }
        // With this segment at y 4 and a height of 10.6, the next one goes to 14.6. It may have
        // switched itself off below `posOff`, so it is switched on as well.
        next->transform().SetPosition({at.x, at.y + floorHeight});
        next->SetActive(true);
    }
    Elevator* car = elevator.Get();
    if (car && car->stMove) car->CloseDoors();
}

void MoveElevatorFloor::Update() {
    Elevator* car = elevator.Get();
    if (car && car->stMove) {
        Vec2 at = transform().position();
        at.y += speed * direction * time().deltaTime;
        transform().SetPosition(at);
        if (at.y < posMain) CountFloor();
        if (at.y < posOff) {
            gameObject().SetActive(false);
            return;
        }
    }
    Vec2 at = transform().position();
    Vec2 half{width * 0.5f, floorHeight * 0.5f};
    bool now = ProgressView::Overlaps(world(), at - half, at + half);
    // Only the change from out of view to in view acts; otherwise the next segment would be placed
    // again on every visible frame.
    if (now && !inView_) CameIntoView();
    inView_ = now;
}

}  // namespace sv
