/*
 * Describes a collider as one unscaled circle and leaves the scaling to the builder it is handed;
 * a new radius, set or read by reflection, makes the shapes anew.
 */
#include "platform/CircleCollider2D.h"

namespace sv {

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset, bool trigger) : radius_(radius) {
    SetOffset(offset);
    SetTrigger(trigger);
}

void CircleCollider2D::Reflect(FieldVisitor& visitor) {
    Collider2D::Reflect(visitor);
    visitor.Field("radius", radius_);
    AfterReflect(visitor);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const { builder.Circle(offset(), radius_); }

}  // namespace sv
