#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

class Collider2D;

// The trigger on top of a breakable platform: the player's body landing in it tells the
// platform to break ("TakeBreak"), once. `platformObj` names the platform among this object's
// ancestors; empty is the parent.
class PlatformCheckPlayer : public Component {
public:
    std::string_view TypeName() const override { return "PlatformCheckPlayer"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    std::string platformObj;
};

}  // namespace sv
