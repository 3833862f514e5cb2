/*
 * Keeps one stick vector fed from two sources, a finger or the devices, and reports both through
 * the same callbacks. A touch goes through TouchStart, TouchMove and TouchUp, with touchId_ at -1
 * when there is none; while it is set, FollowDevices does nothing.
 */
#include "platform/UIJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace sv {

void UIJoystick::Reflect(FieldVisitor& v) {
    v.Field("areaSize", areaSize);
    v.Field("radius", radius);
    v.Field("source", source);
    v.Field("baseColor", baseColor);
    v.Field("knobColor", knobColor);
    v.Field("baseArt", baseArt);
    v.Field("knobArt", knobArt);
    ReflectSorting(v);
}

bool UIJoystick::InArea(Vec2 p) const {
    Vec2 c = transform().position();
    return std::fabs(p.x - c.x) <= areaSize.x * 0.5f && std::fabs(p.y - c.y) <= areaSize.y * 0.5f;
}

void UIJoystick::SetVector(Vec2 v) {
    // Only longer vectors are shortened: {3, 4} becomes {0.6, 0.8}, while {0.5, 0} stays a half
    // push.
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
    // With radius 130, a finger 65 to the right of its start gives {0.5, 0}. The lower bound of 1
    // guards against a zero radius.
    SetVector((point - origin_) / std::max(1.0f, radius));
}

void UIJoystick::TouchUp() {
    if (touchId_ < 0) return;
    // State is cleared before the callbacks, so listeners see a released stick and a repeated call
    // returns early.
    touchId_ = -1;
    vector_ = {};
    if (onMoveEnd) onMoveEnd();
    if (onTouchUp) onTouchUp();
}

void UIJoystick::FollowDevices(Vec2 device, bool held) {
    if (touchId_ >= 0 || source == "none") return;
    // The length is squared, so pushes up to 0.1 count as none.
    const bool pushed = device.LengthSquared() > 0.01f;
    if (pushed || held) {
        if (!deviceHeld_) {
            deviceHeld_ = true;
            if (onTouchStart) onTouchStart();
        }
        // A push calls onMove on every call; a bare hold only zeroes the vector.
        if (pushed) SetVector(device);
        else vector_ = {};
    } else if (deviceHeld_) {
        deviceHeld_ = false;
        vector_ = {};
        if (onMoveEnd) onMoveEnd();
        if (onTouchUp) onTouchUp();
    }
}

void UIJoystick::Draw(DrawContext& context) {
    // Under a finger the ring is drawn where the touch began.
    Vec2 center = touchId_ >= 0 ? origin_ : transform().position();
    Vec2 c = context.CanvasToScreen(center);
    float r = radius * context.canvasScale;
    // The art is drawn a little more opaque than the flat discs: its own shading carries it.
    auto disc = [&context](const std::string& art, Vec2 at, float radius, Color color) {
        if (art.empty()) {
            context.canvas.FillCircle(at.x, at.y, radius, color);
            return;
        }
        const ArtImage& image = context.canvas.Art(art, context.canvasScale);
        const Vec2 corners[4] = {{at.x - radius, at.y - radius}, {at.x + radius, at.y - radius},
                                 {at.x + radius, at.y + radius}, {at.x - radius, at.y + radius}};
        const Vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        context.canvas.DrawImage(image, corners, uv, {1.0f, 1.0f, 1.0f, std::min(1.0f, color.a * 2.5f)});
    };
    disc(baseArt, c, r, baseColor);
    Vec2 knob = context.CanvasToScreen(center + vector_ * radius);
    disc(knobArt, knob, r * 0.45f, knobColor);
}

}  // namespace sv
