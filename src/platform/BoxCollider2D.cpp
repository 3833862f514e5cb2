/*
 * Gives the collider base its box: the size is kept here, while offset and trigger go through the
 * base, and a size that really changes calls Rebuild.
 */
#include "platform/BoxCollider2D.h"

namespace sv {

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, bool trigger) : size_(size) {
    SetOffset(offset);
    SetTrigger(trigger);
}

void BoxCollider2D::Reflect(FieldVisitor& visitor) {
    Collider2D::Reflect(visitor);
    visitor.Field("size", size_);
    AfterReflect(visitor);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const { builder.Box(offset(), size_); }

}  // namespace sv
