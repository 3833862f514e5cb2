#pragma once
#include "platform/Component.h"

namespace sv {

// The hell howler's beam along the floor: the player touching it is hurt by its base damage
// scaled by the mode.
class LazeHowler : public Component {
public:
    std::string_view TypeName() const override { return "LazeHowler"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    int damage = 10;
};

}  // namespace sv
