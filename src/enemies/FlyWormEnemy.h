#pragma once
#include "enemies/EnemyFlyGeneral.h"

namespace sv {

// A flying worm placed by hand that does nothing of its own: the straight-flyer base's health,
// death and reports, for set pieces that move it by other means.
class FlyWormEnemy : public EnemyFlyGeneral {
public:
    std::string_view TypeName() const override { return "FlyWormEnemy"; }
    const MessageTable& Messages() const override;
    void TakeDamage(int damage) { SetHealthBar(damage); }
};

}  // namespace sv
