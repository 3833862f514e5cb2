/*
 * Enters four component classes in the table the caller passes in, one call per class, with each
 * class's own header included for it.
 */
#include "platform/AnimationComponents.h"

#include "platform/ComponentTypes.h"
#include "platform/FrameAnimator.h"
#include "platform/ParticleEmitter.h"
#include "platform/PuppetAnimation.h"
#include "platform/SpriteShape.h"

namespace sv {

void RegisterAnimationComponents(ComponentTypes& types) {
    types.Register<PuppetAnimation>();
    types.Register<FrameAnimator>();
    types.Register<ParticleEmitter>();
    types.Register<SpriteShape>();
}

}  // namespace sv
