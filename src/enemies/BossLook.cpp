/*
 * Swaps the tint only when it exactly equals the shared flash colour; a null skeleton is ignored.
 */
#include "enemies/BossLook.h"

#include "enemies/EnemyHealth.h"
#include "platform/PuppetAnimation.h"

namespace sv {

void BossLook::SoftenHitTint(PuppetAnimation* skeleton) {
    if (skeleton && skeleton->tint == EnemyHealth::kFlashColor) skeleton->tint = kHitTint;
}

}  // namespace sv
