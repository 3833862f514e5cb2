#pragma once
#include "player/BossLife.h"

namespace sv {

class World;

// The bosses' answer to whether a boss still fights, for the guns that aim at the player
// (`LookGun`): a boss on the general base or a gunship fights while it is switched on, not dead
// and has health left; any other object while it is switched on.
class GroundBossLife : public BossLife {
public:
    bool BossAlive(const GameObject& boss) const override;
    // Registers the one answer for the scene; a boss does it when it wakes.
    static void RegisterFor(World& world);
};

}  // namespace sv
