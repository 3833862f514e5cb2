#include "level/HudComponents.h"

#include "platform/ComponentTypes.h"

namespace sv {

void RegisterHudComponents(ComponentTypes& types) {
    (void)types;
}

}  // namespace sv
