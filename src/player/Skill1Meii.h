#pragma once
#include "platform/Component.h"

namespace sv {

class BoxCollider2D;

// A freezing box: once switched on, the first enemy that touches it is frozen for
// `timeFreezing` seconds and the box shuts.
class Skill1Meii : public Component {
public:
    std::string_view TypeName() const override { return "Skill1Meii"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void ActiveBox();

    float timeFreezing = 3.0f;

private:
    BoxCollider2D* box() const;
};

}  // namespace sv
