#pragma once
#include "platform/Component.h"

namespace sv {

// The cannon's targetable body: the auto-aim's "TargetNow" marks it, and a marked cannon that
// goes out of sight lets the aim go, so the player never keeps shooting at one they cannot see.
class CanonBody : public Component {
public:
    std::string_view TypeName() const override { return "CanonBody"; }
    const MessageTable& Messages() const override;
    void OnBecameInvisible() override;

    void TargetNow() { isTargeting = true; }
    bool isTargeting = false;
};

}  // namespace sv
