#pragma once
#include <vector>

#include "platform/Collider2D.h"

namespace sv {

// A simple polygon (convex or not, either winding) given by its outline. Concave outlines and
// outlines of more than 8 points are cut into convex pieces that act as one collider.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points, Vec2 offset = {}, bool trigger = false);

    std::string_view TypeName() const override { return "PolygonCollider2D"; }
    void Reflect(FieldVisitor& visitor) override;

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // The convex pieces of the outline, each counter-clockwise (empty for a broken outline).
    static std::vector<std::vector<Vec2>> Decompose(const std::vector<Vec2>& outline);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The outline's convex pieces, cut when first needed.
    mutable std::vector<std::vector<Vec2>> pieces_;
    mutable bool cut_ = false;
};

}  // namespace sv
