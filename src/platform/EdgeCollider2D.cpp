#include "platform/EdgeCollider2D.h"

namespace sv {

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points, Vec2 offset, bool trigger) : points_(std::move(points)) {
    SetOffset(offset);
    SetTrigger(trigger);
}

void EdgeCollider2D::Reflect(FieldVisitor& visitor) {
    Collider2D::Reflect(visitor);
    visitor.Field("points", points_);
    AfterReflect(visitor);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    // Separate two-sided segments rather than a Box2D chain, whose edges hold from one side only.
    for (std::size_t i = 1; i < points_.size(); ++i) builder.Edge(points_[i - 1] + offset(), points_[i] + offset());
}

}  // namespace sv
