/*
 * Enters twelve concrete component types in the registry the caller passes in. Register is
 * instantiated on each class, so each header is included here in full, and a new trap needs both
 * an include and a line of its own. Traps is left out, being just the shared base of the damage
 * traps.
 */
#include "enemies/TrapComponents.h"

#include "enemies/BarrierScript.h"
#include "enemies/BoxWood.h"
#include "enemies/HealthBoxTrap.h"
#include "enemies/LevelFloorGuard.h"
#include "enemies/MoveToPos.h"
#include "enemies/PlatformBreak.h"
#include "enemies/PlatformCheckPlayer.h"
#include "enemies/SetActiveLazeTrap.h"
#include "enemies/TrapDamage.h"
#include "enemies/TrapExp.h"
#include "enemies/TrapExpTime.h"
#include "enemies/TrapSlow.h"
#include "platform/ComponentTypes.h"

namespace sv {

void RegisterTrapComponents(ComponentTypes& types) {
    types.Register<TrapDamage>();
    types.Register<TrapExp>();
    types.Register<TrapExpTime>();
    types.Register<TrapSlow>();
    types.Register<HealthBoxTrap>();
    types.Register<SetActiveLazeTrap>();
    types.Register<PlatformBreak>();
    types.Register<PlatformCheckPlayer>();
    types.Register<MoveToPos>();
    types.Register<BoxWood>();
    types.Register<BarrierScript>();
    types.Register<LevelFloorGuard>();
}

}  // namespace sv
