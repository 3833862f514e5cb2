#pragma once

namespace sv {

class ComponentTypes;

// Makes the player's control, movement, health and animation components nameable in templates.
void RegisterPlayerControlComponents(ComponentTypes& types);

}  // namespace sv
