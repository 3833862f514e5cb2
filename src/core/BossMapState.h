#pragma once
#include <string_view>

namespace sv {

// The boss map of a boss stage, as the map streamer asks it. No boss map: no boss beaten.
class BossMapState {
public:
    static constexpr std::string_view kServiceName = "boss map";
    virtual ~BossMapState() = default;

    // Whether the boss of the map has been beaten (the boss map's `victory`).
    virtual bool MapVictory() const { return false; }
};

}  // namespace sv
