#pragma once
#include <string>
#include <vector>

#include "platform/TiledMap.h"

namespace sv {

// The designer's rules a level file can load without and still be broken in play: a spawner
// whose enemies would appear where the camera never goes, a marker the player's body can never
// touch, a level with ways and no exit. The game's loader already refuses ways that cannot end
// and ledge-less pits under walkers that survive falling; these are the rules only the level
// check applies, so playgrounds and test fixtures still load in the game.
class LevelRules {
public:
    LevelRules() = delete;

    // How far above a floor the player's body reaches: a single jump (3) and the body's own
    // height (1.6), rounded up. A double jump goes higher, but a marker the level needs to go on
    // should not hang on the player timing one.
    static constexpr float kReach = 5.0f;

    // One line per broken rule ("object 12 (SpawEnemy): ..."), in map order; empty when sound.
    // The map must already have loaded, so its camera properties are known to be there.
    static std::vector<std::string> Refusals(const TiledMap& map);
};

}  // namespace sv
