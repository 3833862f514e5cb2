#pragma once
#include <vector>

#include "platform/Collider2D.h"

namespace sv {

// An open chain of line segments, solid from both sides: ground lines, one-way ledges, walls.
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points, Vec2 offset = {}, bool trigger = false);

    std::string_view TypeName() const override { return "EdgeCollider2D"; }
    void Reflect(FieldVisitor& visitor) override;

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace sv
