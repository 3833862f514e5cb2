/*
 * Hands each pickup component type to the registry the caller passes in, one Register call per
 * type; a new pickup component needs its own call here before level data can name it.
 */
#include "enemies/PickupComponents.h"

#include "enemies/DromeItem.h"
#include "enemies/ItemBullet.h"
#include "enemies/ItemCoin.h"
#include "enemies/ItemHealth.h"
#include "enemies/ItemSupport.h"
#include "enemies/MoveItemPower.h"
#include "enemies/SpawnItemPowerUp.h"
#include "platform/ComponentTypes.h"

namespace sv {

void RegisterPickupComponents(ComponentTypes& types) {
    types.Register<ItemCoin>();
    types.Register<ItemHealth>();
    types.Register<ItemBullet>();
    types.Register<DromeItem>();
    types.Register<SpawnItemPowerUp>();
    types.Register<MoveItemPower>();
    types.Register<ItemSupport>();
}

}  // namespace sv
