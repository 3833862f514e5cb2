#include "player/PlayerControlComponents.h"

#include "platform/ComponentTypes.h"
#include "player/HealPlayerManager.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv {

void RegisterPlayerControlComponents(ComponentTypes& types) {
    types.Register<Player>();
    types.Register<PlayerController>();
    types.Register<PlayerMovement>();
    types.Register<HealPlayerManager>();
    types.Register<PuppetAnimationPlayer>();
}

}  // namespace sv
