#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// A tutorial marker placed in a level (the "TutorialStep" template): the player's body meeting
// it puts its step ("move", "jump", "doubleJump", "fire", "aim", "grenade", "skill", "potion",
// "switchGun") in the tutorial's line. Like the control-revealing markers it stays where it is.
class TutorialMarker : public Component {
public:
    std::string_view TypeName() const override { return "TutorialMarker"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    std::string step;
};

}  // namespace sv
