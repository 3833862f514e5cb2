#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// Moves a howler shell by itself: along `direction` turned by its rotation, at `startSpeed`
// scaled by the mode, taken each time it comes into view (a pooled shell may have been fired
// in another mode's level before). Units per second.
class MoveBulletHowBoss : public Component {
public:
    std::string_view TypeName() const override { return "MoveBulletHowBoss"; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnBecameVisible() override;
    void Update() override;

    float startSpeed = 2.0f;
    Vec2 direction{1.0f, 0.0f};
    float speed = 0.0f;
};

}  // namespace sv
