#pragma once

namespace sv {

class ComponentTypes;

// Makes the player's projectiles, grenade and their effects nameable in templates.
void RegisterPlayerProjectileComponents(ComponentTypes& types);

}  // namespace sv
