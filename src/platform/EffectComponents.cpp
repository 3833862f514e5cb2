/*
 * Makes the effect components creatable by name; Register default-constructs one of each to read
 * its type name, so those constructors run here.
 */
#include "platform/EffectComponents.h"

#include "platform/BulletPatternEmitter.h"
#include "platform/ComponentTypes.h"
#include "platform/LineLaser.h"
#include "platform/PatternBullet.h"
#include "platform/PrizeWheel.h"

namespace sv {

void RegisterEffectComponents(ComponentTypes& types) {
    types.Register<LineLaser>();
    types.Register<BulletPatternEmitter>();
    types.Register<PatternBullet>();
    types.Register<PrizeWheel>();
}

}  // namespace sv
