#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// A laser that wakes up when it comes into view: `timeActiveLaze` seconds later its laser object
// (the child named `laze`) is switched on, and the beam hurts the player through the level's
// laser kit. The delay is the player's warning: the emitter is seen before it fires.
class SetActiveLazeTrap : public Component {
public:
    std::string_view TypeName() const override { return "SetActiveLazeTrap"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void OnBecameVisible() override;

    // Delayed step.
    void ActiveLaze();

    float timeActiveLaze = 2.0f;
    std::string laze = "Laze";
};

}  // namespace sv
