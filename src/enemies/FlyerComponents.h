#pragma once

namespace sv {

class ComponentTypes;
class EnemyKinds;

// The flying enemies and the gun emplacements: their components for templates and level files,
// and the flyers' wave kinds.
void RegisterFlyerComponents(ComponentTypes& types);
void RegisterFlyerKinds(EnemyKinds& kinds);

}  // namespace sv
