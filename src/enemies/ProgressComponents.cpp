/*
 * Registers the component types for spawning, way progress, camera locks and elevators in the
 * table the caller passes in, keeping no state here.
 */
#include "enemies/ProgressComponents.h"

#include "enemies/CheckPoint.h"
#include "enemies/CheckStartElevator.h"
#include "enemies/DirectionWay.h"
#include "enemies/DoorMissionComplete.h"
#include "enemies/Elevator.h"
#include "enemies/MoveElevatorFloor.h"
#include "enemies/ProgressCameraLock.h"
#include "enemies/SpawEnemy.h"
#include "enemies/StateControl.h"
#include "enemies/SubWay.h"
#include "platform/ComponentTypes.h"

namespace sv {

void RegisterProgressComponents(ComponentTypes& types) {
    // The type is given only as a template argument, so a further component needs its header
    // included above and its own call here.
    types.Register<StateControl>();
    types.Register<SpawEnemy>();
    types.Register<CheckPoint>();
    types.Register<SubWay>();
    types.Register<DirectionWay>();
    types.Register<DoorMissionComplete>();
    types.Register<ProgressCameraLock>();
    types.Register<Elevator>();
    types.Register<MoveElevatorFloor>();
    types.Register<CheckStartElevator>();
}

}  // namespace sv
