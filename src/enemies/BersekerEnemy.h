#pragma once
#include <string>

#include "enemies/EnemyGeneral.h"

namespace sv {

// The berserker: paces between walls until it is first hurt, then rages — it flushes red, roars,
// and charges at its walking speed times `xSpeed`, stopping at each wall to catch its breath
// before charging back. Switched off after death.
class BersekerEnemy : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "BersekerEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void Update() override;

    void TakeDamage(int damage);
    // Animation events and the wait at a wall.
    void EndAngry();
    void ChargeBack();
    void StartDie();
    void EndDie();
    void ResetKind();

    float xSpeed = 3.0f;
    float delayTime = 2.0f;
    std::string damageObj = "DamageObj";
    std::string agryPuppet = "angry";
    std::string runPuppet = "run";
    std::string endAngry = "endAngry";
    std::string startdieBerseker = "startDie";

    bool raging = false;
    bool charging = false;

    // How it looks once enraged: the skeleton keeps this tint until it is put away.
    static constexpr Color kRageTint{1.0f, 0.42f, 0.38f, 1.0f};

private:
    void Charge();
    float calmSpeed_ = 1.0f;
};

}  // namespace sv
