#pragma once
#include "platform/Vec2.h"

namespace sv {

class World;

// What the main camera shows, for level pieces that act when they come into view. The
// renderer's own visibility is generous (a circle round each drawing), which is right for
// culling but too early for a shaft segment that must not be moved while the player sees it.
class ProgressView {
public:
    ProgressView() = delete;

    // Whether the box [min, max] overlaps the main camera's view; false without a camera.
    static bool Overlaps(const World& world, Vec2 min, Vec2 max);
    static bool Contains(const World& world, Vec2 point) { return Overlaps(world, point, point); }
};

}  // namespace sv
