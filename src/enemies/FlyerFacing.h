#pragma once
#include "platform/Transform.h"

namespace sv {

// Flyers face by their x scale as every enemy does: positive faces left, negative faces right.
namespace FlyerFacing {

inline bool FacesLeft(const Transform& t) { return t.localScale().x > 0.0f; }

inline void Face(Transform& t, bool left) {
    Vec2 s = t.localScale();
    const float size = s.x < 0.0f ? -s.x : s.x;
    s.x = left ? size : -size;
    t.SetLocalScale(s);
}

// The signed speed of a flyer moving toward its facing.
inline float Toward(const Transform& t, float speed) {
    const float size = speed < 0.0f ? -speed : speed;
    return FacesLeft(t) ? -size : size;
}

}  // namespace FlyerFacing
}  // namespace sv
