#pragma once
#include <string>

#include "enemies/Traps.h"
#include "platform/Handle.h"

namespace sv {

class PuppetAnimation;

// A jaw trap: stepping in snaps it shut (`clamp`) on the player, who is slowed for `time`
// seconds (held fast instead when the trap immobilises) and bitten; 1.5 s later it is spent and
// gone. A touch during those 1.5 s bites again. Out of sight it falls back to `idle`.
class TrapSlow : public Traps {
public:
    static constexpr float kSpentAfter = 1.5f;

    std::string_view TypeName() const override { return "TrapSlow"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Delayed step.
    void SwitchOff();

    std::string idle = "idle";
    std::string clamp = "clamp";

private:
    Ref<PuppetAnimation> skeleton_;
};

}  // namespace sv
