/*
 * Finds the ground height below a point with a downward ray. The lift is added to both start and
 * length, so the ray still ends kReach below the point; a miss gives minus infinity, lower than
 * any real height.
 */
#include "core/GroundLine.h"

#include <limits>

#include "core/LevelLayers.h"
#include "platform/Physics2D.h"

namespace sv {

float GroundLine::Under(World& world, Vec2 at) {
    Physics2D* physics = Physics2D::For(world);
    if (!physics) return -std::numeric_limits<float>::infinity();
    const RaycastHit2D hit = physics->Raycast(at + Vec2{0.0f, kLift}, {0.0f, -1.0f}, kLift + kReach,
                                              LayerBit(LevelLayers::Ground), QueryTriggers::Ignore);
    return hit ? hit.point.y : -std::numeric_limits<float>::infinity();
}

}  // namespace sv
