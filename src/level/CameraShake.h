#pragma once
#include "platform/Component.h"
#include "platform/Random.h"

namespace sv {

// A hand-made shake: the camera jitters from where it is every hundredth of a second, then
// goes back to where the shake began.
class CameraShake : public Component {
public:
    std::string_view TypeName() const override { return "CameraShake"; }
    void Reflect(FieldVisitor& v) override { v.Field("shakeAmount", shakeAmount); }
    void Update() override;

    void Shake(float amount, float length);
    void ShakeY(float amount, float length);
    bool shaking() const { return timeLeft_ > 0.0f; }

    std::string mainCam;  // the camera object's name; its own object when empty
    float shakeAmount = 0.0f;
    Vec2 currentCamPos{};

private:
    GameObject* Camera() const;
    void Begin(float amount, float length, bool onlyY);

    float timeLeft_ = 0.0f;
    float tick_ = 0.0f;
    bool onlyY_ = false;
    Random random_{0xCA5E};  // its own stream: a shake must not change gameplay chance
};

}  // namespace sv
