#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// A warning of the cave king's smash: a mark flashing on the floor where a rock will fall.
// After `timeWarning` it drops a rock from `posRock` (its child, high above) and goes.
class SpawRockKing : public Component {
public:
    std::string_view TypeName() const override { return "SpawRockKing"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void OnEnable() override;
    void Update() override;

    void SpawRock();

    std::string posRock = "PosRock";
    // The part that blinks, and how fast.
    std::string flash = "Flash";
    float timeWarning = 1.3f;
    float blinkRate = 8.0f;

private:
    float shown_ = 0.0f;
};

}  // namespace sv
