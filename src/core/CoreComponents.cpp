/*
 * Lists the core's component types in one place and registers them in a single pass over the given
 * registry.
 */
#include "core/CoreComponents.h"

#include "core/DestroyByTime.h"
#include "core/DestroyEffect.h"
#include "core/DontDestroyObject.h"
#include "core/EffectReattacher.h"
#include "core/EventDispatcher.h"
#include "core/LoadDataManager.h"
#include "core/LoadJsonDataFroUrl.h"
#include "core/NewObjectPoolerScript.h"
#include "core/PoolMap.h"
#include "core/SetObjPool.h"
#include "platform/ComponentTypes.h"

namespace sv {

// A new core component needs both its include above and a line here before templates or scenes can
// name it. The registry is only borrowed for the call.
void CoreComponents::Register(ComponentTypes& types) {
    types.Register<EventDispatcher>();
    types.Register<LoadDataManager>();
    types.Register<LoadJsonDataFroUrl>();
    types.Register<NewObjectPoolerScript>();
    types.Register<PoolMap>();
    types.Register<SetObjPool>();
    types.Register<DestroyByTime>();
    types.Register<DestroyEffect>();
    types.Register<EffectReattacher>();
    types.Register<DontDestroyObject>();
}

}  // namespace sv
