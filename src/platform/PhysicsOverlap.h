#pragma once
// The exact overlap test of two shapes, as Box2D's b2TestOverlap answers it. Only
// src/platform/*.cpp include this header.
#include <box2d/box2d.h>

namespace sv::physics {

// Most pairs a level step tests lie deep in each other (an enemy's boxes in the ground it stands
// on, a marker over a wall): for unturned boxes and circles whose cores overlap, the answer is
// yes without Box2D's distance search. Every other pair is asked of Box2D, so the answers are
// Box2D's own.
bool TestOverlap(const b2Shape* a, int childA, const b2Shape* b, int childB, const b2Transform& xfA,
                 const b2Transform& xfB);

}  // namespace sv::physics
