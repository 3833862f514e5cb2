#pragma once

namespace sv {

class ComponentTypes;
class EnemyKinds;

// Makes the enemy components nameable in templates and level files, and their kinds known to
// the wave spawners (`EnemyKinds::Global()`).
void RegisterEnemyComponents(ComponentTypes& types);
// The wave kinds built so far, each with the templates it is spawned as.
void RegisterEnemyKinds(EnemyKinds& kinds);

}  // namespace sv
