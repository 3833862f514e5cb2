#pragma once
#include <string>

#include "enemies/EnemyGeneral.h"

namespace sv {

// The blade: walks to the player and slashes once it stands over them. Pooled; its death blast
// and return to "EnemyPool" come from its die animation's events.
class BladeEnemy : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "BladeEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    // Animation events.
    void Attack();
    void EndAttack();
    void StartDie();
    void EndDie();
    // Alive, whole, ways open, idle, marker shown, body on: as fresh from the pool.
    void ResetKind();

    float distance = 0.2f;
    std::string blade = "Blade";
    std::string attack = "attack";
    std::string endAttack = "endAttack";
    std::string startDie = "startDie";
    std::string attackPuppet = "attack";
    std::string posPlayer = "HealPlayer";  // the player's body point, a child of the player

    bool isAttacking = false;
};

}  // namespace sv
