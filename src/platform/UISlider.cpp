/*
 * A drag becomes a fraction of the slider's width, which is clamped, stored and reported to the
 * listener if it changed; drawing scales the fill by that same fraction.
 */
#include "platform/UISlider.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace sv {

void UISlider::Reflect(FieldVisitor& v) {
    UIButton::Reflect(v);
    v.Field("value", value_);
    v.Field("fillColor", fillColor);
}

void UISlider::SetValue(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    if (notify && onValueChanged) onValueChanged(value_);
}

void UISlider::Drag(Vec2 p) {
    if (!interactable) return;
    float left = transform().position().x - size.x * 0.5f;
    // With size.x 200 centred on x 300, left is 200 and p.x 250 gives 0.25; a zero width gives 0.
    SetValue(size.x > 0.0f ? (p.x - left) / size.x : 0.0f);
}

void UISlider::Draw(DrawContext& context) {
    UIButton::Draw(context);
    Vec2 c = context.CanvasToScreen(transform().position());
    float w = size.x * context.canvasScale, h = size.y * context.canvasScale;
    context.canvas.FillRect(c.x - w * 0.5f, c.y - h * 0.25f, w * value_, h * 0.5f, fillColor);
}

}  // namespace sv
