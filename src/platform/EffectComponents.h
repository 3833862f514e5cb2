#pragma once

namespace sv {

class ComponentTypes;

// Makes the effect components nameable in templates: LineLaser, BulletPatternEmitter,
// PatternBullet and PrizeWheel.
void RegisterEffectComponents(ComponentTypes& types);

}  // namespace sv
