#pragma once
#include <string>

#include "enemies/EnemyGeneral.h"

namespace sv {

// The feral enemy: sleeps grey and untouchable until the player steps into its sight zone, then
// wakes and stalks them, clawing once it stands over them. One that scrolls off screen still
// asleep leaves without a trace (no kill, no coins).
class FeralGirl : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "FeralGirl"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    // The sight zone saw the player (the flag is always true and is not read).
    void TakePlayer(bool seen);
    void Wake();
    // Animation events.
    void Attack();
    void EndAttack();
    void StartDie();
    void EndDie();
    // Off when `objpool` is set, else back to "EnemyPool"; reset either way.
    void Remove();
    void ResetKind();

    float distance = 0.2f;
    std::string hand = "Hand";
    bool objpool = false;
    std::string attack = "attack";
    std::string endAttack = "endAttack";
    std::string startdie = "startDie";
    std::string attackPuppet = "attack";

    bool dormant = true;
    bool told = false;
    bool isAttacking = false;
    bool seen = false;

    static constexpr Color kDormantTint{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace sv
