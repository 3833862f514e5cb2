#pragma once
#include <string>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The base of the sine-path flyers: from where it started it drifts `dxfTime` units a second
// sideways (left when its x scale is positive) while swinging `dySin` up and down. It answers
// "TakeDamage" for its kinds; its death reports the kill, plays the death sound, drops coins,
// bursts in an "Explosion C" and, unless `setEndway`, counts one death for the way.
class FlyFrameGeneral : public Component {
public:
    std::string_view TypeName() const override { return "FlyFrameGeneral"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;

    void MoveSin();
    void TakeDamage(int damage);
    virtual void Die();
    void TargetNow();

    float dxfTime = 3.0f;
    float dySin = 1.2f;
    float sinDx = 1.2f;
    float fTime = 0.0f;
    Vec2 firstPos{};
    float yObj = 2.27f;
    float healthEnemy = 0.0f;
    float healthEnemyStart = 0.0f;
    float startHealth = 10.0f;
    std::string healthBar;  // the bar scaled in x, by child path
    std::string parentBar;  // the bar's root
    bool die = false;
    bool isTargeting = false;
    bool stSpawCoin = true;
    int numberCoin = 1;
    int nbPercent = 100;
    bool setEndway = false;
    bool checkSpeedStart = false;

    EnemyHealth& vitals() { return vitals_; }

protected:
    EnemyHealth vitals_{*this, {.current = healthEnemy,
                                .full = healthEnemyStart,
                                .barRoot = parentBar,
                                .bar = healthBar}};
};

}  // namespace sv
