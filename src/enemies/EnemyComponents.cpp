#include "enemies/EnemyComponents.h"

#include "platform/ComponentTypes.h"

namespace sv {

void RegisterEnemyComponents(ComponentTypes& types) {
    (void)types;
}

}  // namespace sv
