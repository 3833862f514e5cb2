#pragma once
#include "platform/Collider2D.h"

namespace sv {

// A circle; under a non-uniform scale the larger axis sets its radius.
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vec2 offset = {}, bool trigger = false);

    std::string_view TypeName() const override { return "CircleCollider2D"; }
    void Reflect(FieldVisitor& visitor) override;

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace sv
