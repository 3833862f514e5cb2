#pragma once
#include <string>

#include "platform/Renderable.h"

namespace sv {

// A background picture one screen high, resting on the screen's bottom edge and repeated
// sideways, that scrolls at `factor` of the camera's speed (0: painted on the sky, 1: moves with
// the ground, above 1: a foreground passing in front). It places itself from the camera when
// drawn, so it costs no object moves and never lags the camera by a frame.
class ParallaxArt : public Renderable {
public:
    std::string_view TypeName() const override { return "ParallaxArt"; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;
    // Always in view.
    void WorldBounds(Vec2& min, Vec2& max) const override;

    std::string art;
    float factor = 0.5f;
    Color tint{};
};

}  // namespace sv
