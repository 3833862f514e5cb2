/*
 * Extends the straight-flyer base's message table so that a "TakeDamage" message reaches this
 * class's handler.
 */
#include "enemies/FlyWormEnemy.h"

#include "core/CombatNames.h"

namespace sv {

const MessageTable& FlyWormEnemy::Messages() const {
    static const MessageTable table{EnemyFlyGeneral::Messages(),
                                    {Answer<&FlyWormEnemy::TakeDamage>(CombatNames::Messages::TakeDamage)}};
    return table;
}

}  // namespace sv
