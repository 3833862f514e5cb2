#include "platform/UIJoystick.h"

#include <cmath>

#include "platform/GameObject.h"

namespace sv {

void UIJoystick::Reflect(FieldVisitor& v) {
    v.Field("areaSize", areaSize);
    v.Field("radius", radius);
    v.Field("source", source);
    v.Field("baseColor", baseColor);
    v.Field("knobColor", knobColor);
    ReflectSorting(v);
}

bool UIJoystick::InArea(Vec2 p) const {
    Vec2 c = transform().position();
    return std::fabs(p.x - c.x) <= areaSize.x * 0.5f && std::fabs(p.y - c.y) <= areaSize.y * 0.5f;
}

void UIJoystick::SetVector(Vec2 v) {
    if (v.LengthSquared() > 1.0f) v = v.Normalized();
    vector_ = v;
    if (onMove) onMove(vector_);
}

void UIJoystick::TouchStart(int touchId, Vec2 point) {
    touchId_ = touchId;
    origin_ = point;
    vector_ = {};
    if (onTouchStart) onTouchStart();
}

void UIJoystick::TouchMove(Vec2 point) {
    if (touchId_ < 0) return;
    SetVector((point - origin_) / std::max(1.0f, radius));
}

void UIJoystick::TouchUp() {
    if (touchId_ < 0) return;
    touchId_ = -1;
    vector_ = {};
    if (onMoveEnd) onMoveEnd();
    if (onTouchUp) onTouchUp();
}

void UIJoystick::FollowDevices(Vec2 device) {
    if (touchId_ >= 0 || source == "none") return;
    bool active = device.LengthSquared() > 0.01f;
    if (active) {
        if (!deviceHeld_) {
            deviceHeld_ = true;
            if (onTouchStart) onTouchStart();
        }
        SetVector(device);
    } else if (deviceHeld_) {
        deviceHeld_ = false;
        vector_ = {};
        if (onMoveEnd) onMoveEnd();
        if (onTouchUp) onTouchUp();
    }
}

void UIJoystick::Draw(DrawContext& context) {
    Vec2 center = touchId_ >= 0 ? origin_ : transform().position();
    Vec2 c = context.CanvasToScreen(center);
    float r = radius * context.canvasScale;
    context.canvas.FillCircle(c.x, c.y, r, baseColor);
    Vec2 knob = context.CanvasToScreen(center + vector_ * radius);
    context.canvas.FillCircle(knob.x, knob.y, r * 0.45f, knobColor);
}

}  // namespace sv
