#pragma once
#include <cstdint>

#include "platform/Vec2.h"

namespace sv {

// Cuts a polygon (3 to 64 points, either winding, concave allowed) into triangles and writes
// their corners as index triples into `out`, which has room for 3 * (count - 2). Returns how
// many indices it wrote. A convex outline is a fan; a concave one is cut ear by ear; one that
// crosses itself, where no ear is left, is finished as a fan rather than dropped.
int PolygonTriangles(const Vec2* points, int count, std::uint8_t* out);

}  // namespace sv
