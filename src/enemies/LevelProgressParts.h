#pragma once
#include <vector>

#include "enemies/SpawnItemPowerUp.h"
#include "enemies/Way.h"
#include "platform/Handle.h"

namespace sv {

// A built level's progress, for its way controller: the ways in number order (way 1 first), the
// decorations shown as ways end (index = way number; empty where none), the exit doors, and the
// power-item spawners on the power markers.
struct LevelProgressParts {
    std::vector<Way> ways;
    std::vector<ObjectHandle> decorWays;
    std::vector<ObjectHandle> doors;
    std::vector<Ref<SpawnItemPowerUp>> powerItemSpawners;
};

}  // namespace sv
