#pragma once
#include <functional>

#include "platform/UIButton.h"

namespace sv {

// A horizontal slider 0..1: touching or dragging along it sets the value.
class UISlider : public UIButton {
public:
    std::string_view TypeName() const override { return "UISlider"; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;
    void Drag(Vec2 canvasPoint) override;

    float value() const { return value_; }
    void SetValue(float value, bool notify = true);

    std::function<void(float)> onValueChanged;
    Color fillColor{0.95f, 0.75f, 0.20f, 1.0f};

private:
    float value_ = 1.0f;
};

}  // namespace sv
