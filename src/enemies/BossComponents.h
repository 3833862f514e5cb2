#pragma once

namespace sv {

class ComponentTypes;

// The ground bosses and the pieces they share, named for templates and level files.
void RegisterBossComponents(ComponentTypes& types);

}  // namespace sv
