#pragma once
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

class World;

// The coins a dying enemy leaves, all from the pool "Coin". The coin templates belong to the
// pickups; a level without them yet loses the coins with one log line per template, nothing more.
class EnemyCoinDrop {
public:
    EnemyCoinDrop() = delete;

    // One coin of the template at the position.
    static void Spawn(World& world, std::string_view templateName, Vec2 position);
    // The general bases' drop: `numberCoin` times a "CoinLeft" at `posCoin` (plus a "CoinRight"
    // there too when both sides are set), or a "CoinRight" there, or with neither side a plain
    // "Coin" at the enemy's own position.
    static void DropGeneral(World& world, int numberCoin, bool insCoinLeft, bool insCoinRight, Vec2 posCoin,
                            Vec2 ownPosition);
    // A uniform whole number in [0, 99] below the percentage.
    static bool RollPercent(int percent);

    // Forgets which missing templates were already reported (tests, a new level).
    static void ResetWarnings();
};

}  // namespace sv
