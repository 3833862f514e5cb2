#pragma once
#include "platform/Component.h"

namespace sv {

class Collider2D;

// A bite box that re-arms: a touch of the player's hit box hurts (its base damage scaled by the
// mode, as an enemy's bite is), then the box rests `timeBox` seconds before it can bite again.
// `stBox` picks its box collider, otherwise its circle collider.
class HealthBoxTrap : public Component {
public:
    std::string_view TypeName() const override { return "HealthBoxTrap"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Delayed step.
    void BoxOn();

    int damageStart = 10;
    float timeBox = 1.5f;
    bool stBox = true;

private:
    Collider2D* Box() const;
};

}  // namespace sv
