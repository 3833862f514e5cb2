#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class Collider2D;

// A falling bomb: the one a bomb carrier lets go of, and the side bombs a tower throws. It hangs
// still until dropped or launched, then falls under gravity times its scale. On the player it
// bursts ("Explosion1") and hurts for `damageStart` scaled by the mode; on the ground it bursts
// harmlessly; out of sight it is simply put away. Put away means back to "BulletEnemyPool" with
// `objPool`, otherwise switched off (the carrier's own bomb and the tower's local pools).
class BoomFlyBoomer : public Component {
public:
    std::string_view TypeName() const override { return "BoomFlyBoomer"; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Starts its fall with this gravity scale.
    void Drop(float gravityScale);
    // Hangs still again (the carrier takes it back).
    void Hold();
    bool falling() const { return falling_; }
    Vec2 velocity() const { return velocity_; }

    static constexpr float kGravity = 9.81f;

    int damageStart = 10;
    bool objPool = true;
    // Side bombs: thrown at this velocity with `launchGravity` as soon as they are taken.
    Vec2 launchVelocity{};
    float launchGravity = 1.0f;

private:
    void PutAway();

    Vec2 velocity_{};
    float gravityScale_ = 0.0f;
    bool falling_ = false;
    bool seen_ = false;
};

}  // namespace sv
