#pragma once

namespace sv {

class ComponentTypes;

// Makes the pickup components nameable in templates and level files.
void RegisterPickupComponents(ComponentTypes& types);

}  // namespace sv
