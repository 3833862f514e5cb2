#pragma once

namespace sv {

class World;

// The physics layer dropped pickups live on. A falling coin or crate must land on the terrain
// and meet the player's hit box, but it must not rest on the player's or an enemy's body (a
// coin on the player's head could never be collected) nor stop bullets and markers.
class PickupLayers {
public:
    PickupLayers() = delete;

    static constexpr int Pickup = 17;

    // Names the layer and sets which layers it meets, once per physics world; every pickup
    // calls it as it wakes, so a scene needs no set-up of its own for them.
    static void Use(World& world);
};

}  // namespace sv
