#pragma once

namespace sv {

class ComponentTypes;

// Names the traps, hazards, breakable and moving platforms and crates for templates, and the
// level's floor guard.
void RegisterTrapComponents(ComponentTypes& types);

}  // namespace sv
