/*
 * Cuts an outline into convex pieces that each fit one Box2D polygon and hands them to the shape
 * builder. Decompose tidies the points, turns them counter-clockwise and, unless the outline
 * already fits, clips triangles off it and glues them back together. The geometry helpers after
 * that step rely on this winding. BuildShapes keeps the pieces in pieces_ and cuts again only
 * while cut_ is false, so code that changes points_ must also clear cut_.
 */
#include "platform/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace sv {
namespace {

constexpr std::size_t kMaxPieceVertices = 8;  // what one Box2D polygon holds

// Twice the signed area of the triangle spanned by a and b; positive when b lies counter-clockwise
// of a.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive when a -> b -> c turns left; scaled so that tolerance does not depend on size.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    // Dividing by both lengths leaves the sine of the turning angle: (0,0), (2,0), (2,3) gives 6 /
    // 6 = 1. A zero-length edge gives 0, and so does an edge that folds straight back, so both
    // count as straight.
    Vec2 u = b - a;
    Vec2 v = c - b;
    float scale = u.Length() * v.Length();
    return scale > 0.0f ? Cross(u, v) / scale : 0.0f;
}

constexpr float kStraight = 1e-5f;

// Expects counter-clockwise points, where a right turn marks a dent. Straight corners pass.
bool IsConvex(const std::vector<Vec2>& poly) {
    std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n]) < -kStraight) return false;
    }
    return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner that merely
// touches a candidate ear blocks it.
bool InsideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

std::vector<Vec2> Clean(const std::vector<Vec2>& outline) {
    std::vector<Vec2> points;
    for (Vec2 p : outline) {
        if (points.empty() || Vec2::Distance(points.back(), p) > 1e-5f) points.push_back(p);
    }
    while (points.size() > 1 && Vec2::Distance(points.front(), points.back()) <= 1e-5f) points.pop_back();
    // Drop points on a straight line between their neighbours.
    bool removed = true;
    // Each removal gives two points new neighbours, so the scan starts over. An outline lying on
    // one line shrinks below three points, which Decompose rejects.
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::size_t n = points.size();
            if (std::abs(Turn(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) <= kStraight) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    return points;
}

// Two counter-clockwise pieces sharing an edge become one when the result is convex and small
// enough, so a ground outline ends up as few pieces as possible.
bool TryMerge(const std::vector<Vec2>& first, const std::vector<Vec2>& second, std::vector<Vec2>& out) {
    std::size_t n = first.size(), m = second.size();
    // The two ends of the shared edge are in both pieces but needed once: 5 + 5 corners merge into
    // 8, while 6 + 5 would make 9.
    if (n + m - 2 > kMaxPieceVertices) return false;
    for (std::size_t a = 0; a < n; ++a) {
        Vec2 p = first[a], q = first[(a + 1) % n];
        for (std::size_t b = 0; b < m; ++b) {
            // Both pieces run counter-clockwise, so the shared edge appears in opposite
            // directions: p to q in one, q to p in the other.
            if (!(second[b] == q && second[(b + 1) % m] == p)) continue;
            out.clear();
            // With first A B C and second C B D the shared edge is B to C, and the result is C A B
            // D.
            for (std::size_t k = 0; k < n; ++k) out.push_back(first[(a + 1 + k) % n]);  // q ... p
            for (std::size_t k = 2; k < m; ++k) out.push_back(second[(b + k) % m]);     // after p, before q
            return IsConvex(out);
        }
    }
    return false;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points, Vec2 offset, bool trigger) : points_(std::move(points)) {
    SetOffset(offset);
    SetTrigger(trigger);
}

void PolygonCollider2D::Reflect(FieldVisitor& visitor) {
    Collider2D::Reflect(visitor);
    visitor.Field("points", points_);
    if (visitor.IsReading()) cut_ = false;
    AfterReflect(visitor);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Cleared before Rebuild, so that shapes built from here on come from the new outline.
    cut_ = false;
    Rebuild();
}

std::vector<std::vector<Vec2>> PolygonCollider2D::Decompose(const std::vector<Vec2>& outline) {
    std::vector<Vec2> points = Clean(outline);
    if (points.size() < 3) return {};
    // The shoelace sum gives twice the signed area; its sign tells the winding.
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) area += Cross(points[i], points[(i + 1) % points.size()]);
    if (std::abs(area) < 1e-8f) return {};
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    if (points.size() <= kMaxPieceVertices && IsConvex(points)) return {points};

    // Ear clipping into triangles...
    std::vector<std::vector<Vec2>> pieces;
    std::vector<Vec2> rest = points;
    // Each round takes one corner away, so six points give three clipped triangles plus the one
    // left over.
    while (rest.size() > 3) {
        std::size_t n = rest.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Turn(a, b, c) <= kStraight) continue;  // a reflex or straight corner is no ear
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                if (InsideOrOnTriangle(rest[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return {};  // the outline crosses itself
    }
    pieces.push_back(rest);

    // ...then glued back into convex pieces.
    std::vector<Vec2> merged;
    // Each merge removes a piece and restarts the search, since the grown piece may now fit one it
    // was tried against before.
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i < pieces.size() && !changed; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !changed; ++j) {
                if (TryMerge(pieces[i], pieces[j], merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
            }
        }
    }
    return pieces;
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    if (!cut_) {
        pieces_ = Decompose(points_);
        cut_ = true;
        // Runs once per cut: an empty result is cached too, so later builds do not repeat the
        // warning.
        if (pieces_.empty()) {
            Log::Warning("PolygonCollider2D on " + gameObject().name() +
                         ": outline has no area or crosses itself; no shape made");
        }
    }
    Vec2 shifted[kMaxPieceVertices];
    for (const std::vector<Vec2>& piece : pieces_) {
        int count = static_cast<int>(std::min(piece.size(), kMaxPieceVertices));
        // The offset is added here and not stored in the pieces, so changing it needs no new cut.
        for (int i = 0; i < count; ++i) shifted[i] = piece[static_cast<std::size_t>(i)] + offset();
        builder.ConvexPolygon(shifted, count);
    }
}

}  // namespace sv
