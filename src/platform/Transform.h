#pragma once
#include "platform/Vec2.h"

namespace sv {

class GameObject;

// Position, z rotation (degrees, counter-clockwise, y up) and scale of an object relative to its
// parent. A negative x scale mirrors, as characters do when they turn.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }

    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    void Translate(Vec2 delta) { SetPosition(position() + delta); }
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    // The object's local x axis in world space.
    Vec2 right() const;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace sv
