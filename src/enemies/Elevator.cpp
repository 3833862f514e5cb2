/*
 * Runs a lift ride as a small state machine driven by timers and by a floor count that comes from
 * outside. StartElevator leads to Move, AddFloor raises the count, and Update halts the car once
 * the count for the next stop is reached. ActiveWayNow then starts the fight, and Update waits for
 * StateControl to report its end before it either schedules Move again or opens the section.
 * `stMove`, `checkEndWay` and `wayRunning_` together tell which of these phases is on.
 */
#include "enemies/Elevator.h"

#include "enemies/CheckPoint.h"
#include "enemies/StateControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {
namespace {

void Show(ObjectHandle object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Null when the world has no engine; the ride logic then still runs, only without gear and door
// motion.
Tweens* TweensOf(const World& world) {
    Engine* e = Engine::Of(world);
    return e ? &e->tweens() : nullptr;
}

}  // namespace

const MessageTable& Elevator::Messages() const {
    static const MessageTable table{
        Answer<&Elevator::StartElevator>("StartElevator"),
        Answer<&Elevator::Move>("Move"),
        Answer<&Elevator::ActiveWayNow>("ActiveWayNow"),
    };
    return table;
}

void Elevator::Reflect(FieldVisitor& v) {
    v.Field("numberFloor", numberFloor);
    v.Field("numberFloorMove", numberFloorMove);
    v.Field("stDirectionEnemy", stDirectionEnemy);
    v.Field("timeActiveWay", timeActiveWay);
    v.Field("timeMove", timeMove);
}

void Elevator::Start() {
    // The walls come up when the player steps in; what follows the section waits for its end.
    Show(boundaryLeft, false);
    Show(boundaryRight, false);
    Show(endWayCamera, false);
}

void Elevator::StartElevator() {
    // The flag is not cleared in this class, so repeated calls can't schedule a second ride.
    if (startElevator) return;
    startElevator = true;
    Invoke("Move", 2.0f);
}

void Elevator::Move() {
    // The count is per leg, so it has to restart before the car moves.
    demFloor = 0;
    stMove = true;
    if (Tweens* t = TweensOf(world())) t->Play(TWEEN_GEAR);
    CloseDoors();
}

void Elevator::OpenDoors() {
    if (Tweens* t = TweensOf(world())) {
        t->Restart(TWEEN_DOOR_LEFT);
        t->Restart(TWEEN_DOOR_RIGHT);
    }
}

void Elevator::CloseDoors() {
    if (Tweens* t = TweensOf(world())) {
        t->PlayBackwards(TWEEN_DOOR_LEFT);
        t->PlayBackwards(TWEEN_DOOR_RIGHT);
    }
}

void Elevator::ActiveWayNow() {
    wayRunning_ = true;
    if (CheckPoint::current) CheckPoint::current->ActiveWay();
}

void Elevator::Update() {
    // `stop` keeps the index of the stop being reached, since numFloorNow is raised below before
    // the doors are looked up. With numberFloorMove {3, 2} the car halts after 3 floors, then
    // after 2 more.
    const int stop = numFloorNow;
    if (stMove && stop < numberFloor && stop < static_cast<int>(numberFloorMove.size()) &&
        demFloor >= numberFloorMove[static_cast<std::size_t>(stop)]) {
        stMove = false;
        Tweens* t = TweensOf(world());
        if (t) t->Pause(TWEEN_GEAR);
        ++numFloorNow;
        // A stop without an entry counts as 0 and opens no door.
        int doors = stop < static_cast<int>(stDirectionEnemy.size()) ? stDirectionEnemy[static_cast<std::size_t>(stop)] : 0;
        if (t && (doors == 1 || doors == 3)) t->Restart(TWEEN_DOOR_LEFT);
        if (t && (doors == 2 || doors == 3)) t->Restart(TWEEN_DOOR_RIGHT);
        checkEndWay = true;
        // Until ActiveWayNow runs, an isEndFloor still set by the previous way must not end this
        // one.
        wayRunning_ = false;
        Invoke("ActiveWayNow", timeActiveWay);
        return;
    }
    StateControl* state = StateControl::current;
    if (!checkEndWay || stMove || !wayRunning_ || !state || !state->isEndFloor) return;
    // Cleared at once, or every frame of the timeMove wait would schedule another Move.
    checkEndWay = false;
    wayRunning_ = false;
    // With numberFloor 2, the first cleared way leaves numFloorNow at 1 and the car goes on; the
    // second leaves 2 and the section opens.
    if (numFloorNow < numberFloor) {
        Invoke("Move", timeMove);
    } else {
        Show(boundaryLeft, false);
        Show(boundaryRight, false);
        Show(endWayCamera, true);
    }
}

}  // namespace sv
