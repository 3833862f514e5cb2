#include "platform/PhysicsOverlap.h"

namespace sv::physics {
namespace {

// A shape's core: the polygon without its skin, or a circle's centre with its radius. Only an
// unturned four-sided box or a circle has one here.
struct Core {
    b2Vec2 lo, hi;  // the box, or the centre twice
    float radius = 0.0f;
    bool circle = false;
};

bool CoreOf(const b2Shape& shape, const b2Transform& xf, Core& core) {
    if (xf.q.s != 0.0f || xf.q.c != 1.0f) return false;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        core.lo = core.hi = xf.p + c.m_p;
        core.radius = c.m_radius;
        core.circle = true;
        return true;
    }
    if (shape.GetType() != b2Shape::e_polygon) return false;
    const auto& p = static_cast<const b2PolygonShape&>(shape);
    if (p.m_count != 4) return false;
    // A box as Box2D lays one out: counter-clockwise from the lower left corner. Any other
    // four-sided shape, or a box written another way, goes to Box2D.
    const b2Vec2* v = p.m_vertices;
    if (v[0].y != v[1].y || v[1].x != v[2].x || v[2].y != v[3].y || v[3].x != v[0].x || !(v[0].x < v[1].x) ||
        !(v[1].y < v[2].y)) {
        return false;
    }
    core.lo = xf.p + v[0];
    core.hi = xf.p + v[2];
    return true;
}

// Overlap by a clear millimetre, so the float rounding of Box2D's own search cannot differ.
constexpr float kSure = 1e-3f;

bool SurelyOverlap(const Core& a, const Core& b) {
    if (a.circle && b.circle) {
        const float reach = a.radius + b.radius - kSure;
        return reach > 0.0f && b2DistanceSquared(a.lo, b.lo) < reach * reach;
    }
    // Boxes whose cores cross on both axes; a circle's core is its centre, which must then lie
    // inside the box's.
    return b2Min(a.hi.x, b.hi.x) - b2Max(a.lo.x, b.lo.x) > (a.circle || b.circle ? -kSure : kSure) &&
           b2Min(a.hi.y, b.hi.y) - b2Max(a.lo.y, b.lo.y) > (a.circle || b.circle ? -kSure : kSure) &&
           (!a.circle || (a.lo.x > b.lo.x + kSure && a.lo.x < b.hi.x - kSure && a.lo.y > b.lo.y + kSure &&
                          a.lo.y < b.hi.y - kSure)) &&
           (!b.circle || (b.lo.x > a.lo.x + kSure && b.lo.x < a.hi.x - kSure && b.lo.y > a.lo.y + kSure &&
                          b.lo.y < a.hi.y - kSure));
}

}  // namespace

bool TestOverlap(const b2Shape* a, int childA, const b2Shape* b, int childB, const b2Transform& xfA,
                 const b2Transform& xfB) {
    Core ca, cb;
    if (CoreOf(*a, xfA, ca) && CoreOf(*b, xfB, cb) && SurelyOverlap(ca, cb)) return true;
    return b2TestOverlap(a, childA, b, childB, xfA, xfB);
}

}  // namespace sv::physics
