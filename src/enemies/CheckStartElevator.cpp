/*
 * Runs the elevator entrance as two separate one-time steps: the view check in `Update` opens the
 * doors, and the player's hit box entering the trigger sends the car off. Each step has its own
 * flag, so stepping in does not depend on the doors having opened.
 */
#include "enemies/CheckStartElevator.h"

#include "core/CombatNames.h"
#include "enemies/Elevator.h"
#include "enemies/ProgressView.h"
#include "enemies/StateControl.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace sv {

void CheckStartElevator::Update() {
    if (seen_ || !ProgressView::Contains(world(), transform().position())) return;
    seen_ = true;
    if (Elevator* car = elevator.Get()) car->OpenDoors();
}

void CheckStartElevator::OnTriggerEnter2D(Collider2D& other) {
    if (checkElevator || !other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    checkElevator = true;
    if (StateControl::current) StateControl::current->isEndFloor = false;
    if (Elevator* car = elevator.Get()) {
        car->StartElevator();
        car->CloseDoors();
    }
    // A wall whose handle finds no object is skipped; the other still comes up.
    for (ObjectHandle wall : {boundaryLeft, boundaryRight}) {
        if (GameObject* w = wall.Get()) w->SetActive(true);
    }
}

}  // namespace sv
