#pragma once
#include "platform/Component.h"

namespace sv {

// A pooled blast or spark: its particles play as it is shown, and it hands itself back to
// "ObjectPool" `timeDespawn` seconds later.
class Explosion : public Component {
public:
    std::string_view TypeName() const override { return "Explosion"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void OnEnable() override;

    // Back to the pool, if still out.
    void DespawEffect();

    float timeDespawn = 0.6f;
};

}  // namespace sv
