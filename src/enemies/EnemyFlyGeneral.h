#pragma once
#include <string>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The base of the straight flyers: translation along `direction`, health with a small bar,
// and a death that drops coins and, when it counts (`checkEndWay`), reports the kill to the
// achievements and one death to the way. The kinds answer "TakeDamage" and pass it on to
// `SetHealthBar`.
class EnemyFlyGeneral : public Component {
public:
    std::string_view TypeName() const override { return "EnemyFlyGeneral"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;

    void Move();
    void SetHealthBar(int damage);
    virtual void Die();
    // The difficulty's speed for the template's base speed.
    void SetSpeed();
    void TargetNow();

    float speed = 1.0f;
    Vec2 direction{1.0f, 0.0f};
    float healthEnemy = 0.0f;
    float healthEnemyStart = 0.0f;
    float startHealth = 0.0f;
    std::string parentHealth;  // the bar's root, by child path
    std::string healthBar;     // the bar scaled in x
    bool die = false;
    std::string box;
    int damage = 10;
    int damageStart = 10;
    bool stSpawCoin = true;
    int numberCoin = 1;
    int nbPercent = 100;
    bool checkEndWay = true;
    bool stBoss = false;
    bool isTargeting = false;

    EnemyHealth& vitals() { return vitals_; }

protected:
    EnemyHealth vitals_{*this, {.current = healthEnemy,
                                .full = healthEnemyStart,
                                .barRoot = parentHealth,
                                .bar = healthBar}};

private:
    float baseSpeed_ = 1.0f;
};

}  // namespace sv
