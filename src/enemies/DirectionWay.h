#pragma once
#include "enemies/Way.h"
#include "platform/Component.h"

namespace sv {

// An arrow marker: the player crossing it makes the HUD's way arrow point this way.
class DirectionWay : public Component {
public:
    std::string_view TypeName() const override { return "DirectionWay"; }
    void Reflect(FieldVisitor& v) override;

    Way::Direction wayDirection = Way::Direction::Right;
};

}  // namespace sv
