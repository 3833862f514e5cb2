#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/Turn.h"
#include "platform/TiledMap.h"

namespace sv {

// The level check that keeps walkers which do not die in a pit out of pits: on each side of a
// spawner of such a kind, the nearest pit lower than the spawner must have a "CanotJump" marker
// between it and the spawner (the ledge end, where walkers turn back). Walkers that die in a pit
// (spiders and gunners) and flyers need none.
class PitLedgeCheck {
public:
    PitLedgeCheck() = delete;

    // Walks on the ground and lives through a fall into a pit.
    static bool NeedsLedge(std::string_view templateName);
    // Why the spawner is refused: the pit, its side and the kind; nothing when it is safe.
    static std::optional<std::string> Refusal(const TiledMap& map, const TiledMap::Object& spawner,
                                              const std::vector<Turn>& turns);
};

}  // namespace sv
