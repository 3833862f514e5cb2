#pragma once
#include <functional>
#include <string>

#include "platform/Renderable.h"

namespace sv {

// An on-screen stick. A touch that starts inside its area (and not on a button) drives it until
// lifted; its vector is the offset from where the touch began, over the stick radius, clamped
// to length 1. Without a touch it follows the keyboard and controller through the input layer
// ("move" or "fire" controls), so one joystick serves every device.
class UIJoystick : public Renderable {
public:
    std::string_view TypeName() const override { return "UIJoystick"; }
    bool IsUI() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;

    bool InArea(Vec2 canvasPoint) const;
    // Called by the UI event system.
    void TouchStart(int touchId, Vec2 point);
    void TouchMove(Vec2 point);
    void TouchUp();
    // Called once a frame with the devices' controls when no touch holds the stick. `held` holds
    // it without a push, as a thumb resting on it does: a fire key is a press of the stick, not
    // a drag toward some side.
    void FollowDevices(Vec2 deviceVector, bool held = false);

    int touchId() const { return touchId_; }
    bool held() const { return touchId_ >= 0 || deviceHeld_; }
    Vec2 vector() const { return vector_; }

    std::function<void()> onTouchStart;
    std::function<void(Vec2)> onMove;
    std::function<void()> onMoveEnd;
    std::function<void()> onTouchUp;

    Vec2 areaSize{700.0f, 700.0f};  // canvas pixels that accept a touch, centred on the object
    float radius = 130.0f;          // how far the knob travels
    std::string source = "move";    // the device controls it follows: "move", "fire" or "none"
    Color baseColor{1.0f, 1.0f, 1.0f, 0.18f};
    Color knobColor{1.0f, 1.0f, 1.0f, 0.45f};
    // Pictures for the ring and the knob (art ids), tinted by the colours; flat discs without.
    std::string baseArt;
    std::string knobArt;

private:
    void SetVector(Vec2 v);

    int touchId_ = -1;
    bool deviceHeld_ = false;
    Vec2 origin_{};
    Vec2 vector_{};
};

}  // namespace sv
