#include "core/CoreComponents.h"

#include "core/EventDispatcher.h"
#include "core/LoadDataManager.h"
#include "core/LoadJsonDataFroUrl.h"
#include "platform/ComponentTypes.h"

namespace sv {

void CoreComponents::Register(ComponentTypes& types) {
    types.Register<EventDispatcher>();
    types.Register<LoadDataManager>();
    types.Register<LoadJsonDataFroUrl>();
}

}  // namespace sv
