#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

// A free-flying homing rocket that is not pooled: it turns toward its target at a limited rate,
// flies forward, and removes itself a second after its lifetime runs out.
class Missile : public Component {
public:
    std::string_view TypeName() const override { return "Missile"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void SetTarget(GameObject* object);

    ObjectHandle target;
    // Found by name when it starts, if no target was given.
    std::string targetName;
    float lifetime = 10.0f;
    float turnSpeed = 300.0f;  // degrees per second
    float speed = 5.0f;

private:
    float age_ = 0.0f;
    bool ending_ = false;
};

}  // namespace sv
