#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The bomber's bomb. A thrown bomb flies a fixed arc to where the player stood at the throw;
// a rolling one (`bomMove`) runs along the ground until it meets a ledge or a hop marker. Either
// bursts on the player, hurting them by its base damage scaled by the mode.
class BomBomber : public Component {
public:
    std::string_view TypeName() const override { return "BomBomber"; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // The throw's arc from start to target: rise to the apex, then fall to the target's height.
    struct Arc {
        Vec2 velocity;     // at the start
        float flightTime;  // until it comes down at the target's height
    };
    // False for a throw that cannot fly (an endless or undefined flight time): it is not made.
    // A target higher than the apex is met at the top of the arc instead of never.
    static bool PlanArc(Vec2 start, Vec2 target, Arc& arc);

    // Starts the flight from where the bomb stands; false (and the bomb put away) when the arc
    // cannot fly.
    bool Throw(Vec2 target);
    void Explode();

    int damage = 10;
    bool bomMove = false;
    float speedMove = 3.0f;         // a rolling bomb's speed
    Vec2 direction{-1.0f, 0.0f};    // a rolling bomb's way

    static constexpr float kApexHeight = 3.0f;
    static constexpr float kGravity = 9.8f;
    // A bomb that has not met anything this long after its landing time is put away.
    static constexpr float kSecondsPastLanding = 10.0f;

    bool flying() const { return flying_; }

private:
    void PutAway();
    Vec2 start_{};
    Arc arc_{};
    float elapsed_ = 0.0f;
    bool flying_ = false;
};

}  // namespace sv
