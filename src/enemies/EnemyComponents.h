#pragma once

namespace sv {

class ComponentTypes;

// Makes the enemy components nameable in templates and level files.
void RegisterEnemyComponents(ComponentTypes& types);

}  // namespace sv
