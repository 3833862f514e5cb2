#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// A pooled blast or spark: its particles play as it is shown, and it hands itself back to
// "ObjectPool" `timeDespawn` seconds later.
class Explosion : public Component {
public:
    std::string_view TypeName() const override { return "Explosion"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;

    // Back to the pool, if still out.
    void DespawEffect();

    float timeDespawn = 0.6f;

private:
    void HideBelowGround();
    static void SetFloor(GameObject& object, float floor);
    // The template's own size: a spawner that enlarges one showing must not enlarge the next.
    Vec2 baseScale_{1.0f, 1.0f};
};

}  // namespace sv
