#pragma once
#include "platform/Component.h"

namespace sv {

// The feral enemy's sight zone, a trigger on a child of it: the player's hit box entering it
// tells the feral enemy ("TakePlayer", always true).
class CheckPlayerFeral : public Component {
public:
    std::string_view TypeName() const override { return "CheckPlayerFeral"; }
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace sv
