/*
 * Triangulates a polygon by working on a shrinking list of point indices, leaving the points
 * themselves alone. The area's sign gives the winding, which lets the same ear tests serve both
 * directions. Convex outlines skip the ear search, and the fan also finishes whatever the search
 * cannot.
 */
#include "platform/PolygonTriangles.h"

#include <algorithm>
#include <cmath>

namespace sv {
namespace {

constexpr int kMaxPoints = 64;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Strict on all sides: a point on an edge does not block the ear. The sign makes clockwise
// triangles test like counter-clockwise ones.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float sign) {
    return Cross(a, b, p) * sign > 0.0f && Cross(b, c, p) * sign > 0.0f && Cross(c, a, p) * sign > 0.0f;
}

// Joins the first corner to each later edge: 0 1 2 3 becomes 0 1 2, 0 2 3.
int Fan(const std::uint8_t* order, int count, std::uint8_t* out) {
    int n = 0;
    for (int i = 1; i + 1 < count; ++i) {
        out[n++] = order[0];
        out[n++] = order[i];
        out[n++] = order[i + 1];
    }
    return n;
}

}  // namespace

int PolygonTriangles(const Vec2* p, int count, std::uint8_t* out) {
    count = std::min(count, kMaxPoints);
    if (count < 3) return 0;
    std::uint8_t order[kMaxPoints];
    for (int i = 0; i < count; ++i) order[i] = static_cast<std::uint8_t>(i);

    float area = 0.0f;
    bool positive = false, negative = false;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % count], c = p[(i + 2) % count];
        area += a.x * b.y - b.x * a.y;
        float turn = Cross(a, b, c);
        positive |= turn > 0.0f;
        negative |= turn < 0.0f;
    }
    // Turns in one direction only mean there is no dent to cut around. A zero or non-finite area
    // gives no usable winding, so it takes the fan as well.
    if (!(positive && negative) || !std::isfinite(area) || area == 0.0f) return Fan(order, count, out);

    const float sign = area > 0.0f ? 1.0f : -1.0f;
    int left = count, n = 0;
    while (left > 3) {
        bool cut = false;
        for (int i = 0; i < left && !cut; ++i) {
            const int ia = order[(i + left - 1) % left], ib = order[i], ic = order[(i + 1) % left];
            const float turn = Cross(p[ia], p[ib], p[ic]) * sign;
            if (turn < 0.0f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (int j = 0; j < left && empty && turn > 0.0f; ++j) {
                const int k = order[j];
                if (k == ia || k == ib || k == ic) continue;
                empty = !Inside(p[k], p[ia], p[ib], p[ic], sign);
            }
            if (!empty) continue;
            // A corner on a straight edge adds no area: it only leaves the outline.
            if (turn > 0.0f) {
                out[n++] = static_cast<std::uint8_t>(ia);
                out[n++] = static_cast<std::uint8_t>(ib);
                out[n++] = static_cast<std::uint8_t>(ic);
            }
            // Closes the gap over the removed corner; the ranges overlap, but copying forward to a
            // lower position is allowed.
            std::copy(order + i + 1, order + left, order + i);
            --left;
            cut = true;
        }
        if (!cut) return n + Fan(order, left, out + n);
    }
    out[n++] = order[0];
    out[n++] = order[1];
    out[n++] = order[2];
    return n;
}

}  // namespace sv
