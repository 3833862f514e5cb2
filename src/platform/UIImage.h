#pragma once
#include <string>
#include <vector>

#include "platform/Renderable.h"

namespace sv {

// A panel on the canvas: a flat colour, or a picture from the art folder (`art`, an id such
// as "Icons/fire") tinted by `color` and stretched over `size`. A frame picture with `slice`
// insets (left, top, right, bottom) keeps its corners as drawn however large the panel is; a
// horizontal or vertical fill then shortens the frame instead of cropping it (progress bars).
class UIImage : public Renderable {
public:
    std::string_view TypeName() const override { return "UIImage"; }
    bool IsUI() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;

    Vec2 size{100.0f, 100.0f};
    Color color{};
    bool round = false;
    // Part of the image drawn, 0..1: cooldown overlays shrink as the cooldown runs out.
    float fillAmount = 1.0f;
    std::string fillMethod = "none";  // "none", "horizontal", "vertical" or "radial" (clockwise from the top)
    std::string art;
    std::vector<float> slice;  // none, or four insets in the picture's reference pixels
};

}  // namespace sv
