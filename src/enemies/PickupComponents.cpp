#include "enemies/PickupComponents.h"

#include "platform/ComponentTypes.h"

namespace sv {

void RegisterPickupComponents(ComponentTypes& types) {
    (void)types;
}

}  // namespace sv
