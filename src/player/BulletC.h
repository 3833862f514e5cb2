#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

// A guided rocket with proportional steering: its velocity is pulled toward the line to its
// target a share of the difference at a time, so it swings in rather than turning on the
// spot. Its picture (a child) turns to face where it flies. Contacts do nothing.
class BulletC : public Component {
public:
    std::string_view TypeName() const override { return "BulletC"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void SetTarget(GameObject* object);

    ObjectHandle target;
    // Units per frame, as the velocity is applied once per frame.
    float maxSpeed = 0.15f;
    float kProportionalConst = 0.45f;
    Vec2 currentVelocity{};
    // The child that carries the picture, by name.
    std::string sprite = "Sprite";

private:
    ObjectHandle sprite_;
};

}  // namespace sv
