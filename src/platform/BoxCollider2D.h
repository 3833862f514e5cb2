#pragma once
#include "platform/Collider2D.h"

namespace sv {

// A box around the object's position plus offset; the character mover's body shape.
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool trigger = false);

    std::string_view TypeName() const override { return "BoxCollider2D"; }
    void Reflect(FieldVisitor& visitor) override;

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace sv
