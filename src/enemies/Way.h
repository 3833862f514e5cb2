#pragma once
#include <vector>

#include "platform/Handle.h"

namespace sv {

class SpawEnemy;

// One section of a level: the spawners started when the player crosses its marker, those
// started at its camera lock, and what is shown once it has been cleared.
struct Way {
    // The way arrow's direction, as the HUD numbers it.
    enum class Direction : int { Right = 0, RightUp = 1, RightDown = 2, Left = 3, LeftUp = 4, LeftDown = 5 };

    std::vector<Ref<SpawEnemy>> ArrFirstEnemy;
    std::vector<Ref<SpawEnemy>> ArrTurnEnemy;
    ObjectHandle TriggerBoundary;  // shown when the way ends
    bool LastWay = false;
    Direction wayDirection = Direction::Right;
};

}  // namespace sv
