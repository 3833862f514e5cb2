#pragma once
#include <string>

#include "enemies/Traps.h"
#include "platform/Handle.h"

namespace sv {

class FrameAnimator;

// Spikes that rise and sink on a cycle their frame animation drives: the animation's frame
// events "SetStart" (spikes up: the box on, disarmed `timeoff` s later) and "SetBox" (spikes
// down: the box off, armed again `timestart` s later) call the two steps, and the trap answers
// with the triggers "off" and "start". A bite switches the box off for half a second, so one
// pass over the spikes hurts once.
class TrapDamage : public Traps {
public:
    static constexpr float kRebite = 0.5f;

    std::string_view TypeName() const override { return "TrapDamage"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void SetStart();
    void SetBox();
    // Delayed steps.
    void BoxBack();
    void Disarm();
    void Arm();

    float timeoff = 5.0f;
    float timestart = 4.0f;
    bool sttLaze = true;

private:
    Ref<FrameAnimator> animator_;
};

}  // namespace sv
