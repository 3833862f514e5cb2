#pragma once
#include "platform/Vec2.h"

namespace sv {

class World;

// Where the solid ground is under a point, for effects that must not show through it.
class GroundLine {
public:
    GroundLine() = delete;

    // The height of the ground's top under `at`, looked for from a little above it (a blast set
    // off on the ground may sit in it) to a few units below; minus infinity when there is none.
    static float Under(World& world, Vec2 at);

    static constexpr float kLift = 0.5f;
    static constexpr float kReach = 3.0f;
};

}  // namespace sv
