/*
 * Keeps one flag, set by the aim's message and cleared when the body leaves the screen, where the
 * aim is released.
 */
#include "enemies/CanonBody.h"

#include "core/CombatNames.h"
#include "enemies/EnemyTargeting.h"

namespace sv {

const MessageTable& CanonBody::Messages() const {
    static const MessageTable table{Answer<&CanonBody::TargetNow>(CombatNames::Messages::TargetNow)};
    return table;
}

void CanonBody::OnBecameInvisible() {
    // An unmarked body leaves the aim alone, since it may be on another enemy.
    if (!isTargeting) return;
    isTargeting = false;
    EnemyTargeting::ReleaseTarget(world());
}

}  // namespace sv
