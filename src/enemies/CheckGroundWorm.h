#pragma once
#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/Vec2.h"

namespace sv {

// A falling small worm's landing probe, on a child of the worm: each physics step a line from
// here to `checkGround` (in this object's axes) is tested against `layerWall`; the first hit
// tells the worm ("TakeGround") and switches the probe off until the worm arms it again.
class CheckGroundWorm : public Component {
public:
    std::string_view TypeName() const override { return "CheckGroundWorm"; }
    void Reflect(FieldVisitor& v) override;
    void FixedUpdate() override;

    Vec2 checkGround{0.0f, -0.2f};
    LayerMask layerWall = LayerBit(8) | LayerBit(9);
};

}  // namespace sv
