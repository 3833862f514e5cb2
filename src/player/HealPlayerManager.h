#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class BoxCollider2D;
class LineLaser;
class PlayerController;
class PlayerMovement;
class PuppetAnimationPlayer;

// The player's health, on the hit box (the child tagged "HealPlayer" that enemy damage
// finds). Damage starts a short hurt blink during which further damage is ignored; the
// lowest health of the level feeds the victory rank through `percentHealthLost`.
//
// It answers "TakeDamage", "TakeKnockBack", and "TakeSlow" / "TakeImmobile" from traps, which
// hold the player's run back for that many seconds (slower, or not at all) through the movement.
class HealPlayerManager : public Component {
public:
    static constexpr int kLaserDamage = 10;

    std::string_view TypeName() const override { return "HealPlayerManager"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void OnDestroy() override;

    // Current, maximum and lowest health at once; the HUD's health bar takes the new size.
    void SetHeal(float health);
    void HealDamage(int healthPoints);

    // Messages.
    void TakeDamage(int damage);
    void TakeKnockBack(float destinationX);
    void TakeSlow(int seconds);
    void TakeSlowFor(float seconds);
    void TakeImmobile(int seconds);
    void TakeImmobileFor(float seconds);

    bool IsDead() const { return healPlayer <= 0.0f; }
    BoxCollider2D* hitBox() const;

    // Settings.
    float timeHurt = 0.5f;

    // State.
    float healPlayer = 0.0f;
    float totalHeal = 0.0f;
    float healthLost = 0.0f;
    // The largest share of maximum health, in percent, missing at any moment of the level.
    static inline float percentHealthLost = 0.0f;

private:
    void HurtReaction();
    void ConnectLasers();
    PlayerController* controller() const;
    PlayerMovement* movement() const;
    PuppetAnimationPlayer* animation() const;
    GameObject* playerRoot() const;

    struct LaserLink {
        Ref<LineLaser> laser;
        std::uint64_t listener = 0;
    };
    std::vector<LaserLink> lasers_;
};

}  // namespace sv
