#pragma once

namespace sv {

class ComponentTypes;

// Makes the HUD and end-of-level components nameable in templates and level files.
void RegisterHudComponents(ComponentTypes& types);

}  // namespace sv
