#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The stick behind the movement buttons. Unlike a joystick, which measures from where a touch
// began, it measures from its own centre: a thumb held on the right button walks right at
// once, on the down button crouches. Without a touch it follows the keyboard and controller,
// as the joystick does. It drives the level controller's second movement stick.
class LevelHudMoveButtons : public Component {
public:
    std::string_view TypeName() const override { return "LevelHudMoveButtons"; }
    void Reflect(FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    bool InArea(Vec2 canvasPoint) const;
    bool held() const { return touchId_ >= 0 || deviceHeld_; }

    Vec2 areaSize{560.0f, 360.0f};

private:
    void Move(Vec2 v);
    void Release();

    int touchId_ = -1;
    bool deviceHeld_ = false;
};

}  // namespace sv
