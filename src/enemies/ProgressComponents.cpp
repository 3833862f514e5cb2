#include "enemies/ProgressComponents.h"

#include "platform/ComponentTypes.h"

namespace sv {

void RegisterProgressComponents(ComponentTypes& types) {
    (void)types;
}

}  // namespace sv
