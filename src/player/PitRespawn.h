#pragma once
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

// Where a fall into a pit is handled (the way controller, StateControl): it remembers where
// the player fell and puts the player back at the nearest respawn point. Without it a fall
// puts nobody back.
class PitRespawn {
public:
    static constexpr std::string_view kServiceName = "pit respawn";
    virtual ~PitRespawn() = default;

    virtual void SetPositionPlayerTriggerBoxAbyss(Vec2 /*position*/) {}
    virtual void RebornPlayer() {}
};

}  // namespace sv
