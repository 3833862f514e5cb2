#pragma once
#include <string>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"

namespace sv {

class PuppetAnimation;

// A turret sunk in the ground. While the player is inside its zone (the rectangle `posLeft` ..
// `posRight` by `posBelow` .. `posUpper`, offsets from the turret) it rises and fires cycles of
// `numberShot` shots, one per attack animation and `timeShot` seconds apart, resting
// `timedelayTurn` seconds between cycles; a cycle under way is always finished before it sinks
// again. Shots fired while it is off screen are counted but send no bullet. It can be hurt only
// while raised; its kill counts for the achievements, never for the way.
class Turret : public Component {
public:
    std::string_view TypeName() const override { return "Turret"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBecameVisible() override { onScreen = true; }
    void OnBecameInvisible() override { onScreen = false; }

    void TakeDamage(int damage);
    void TargetNow() {}
    void Attack();
    void NextCycle();
    bool PlayerInside() const;

    enum class Stance { Down, Rising, Up, Lowering };

    int numberShot = 3;
    float timeShot = 1.0f;
    float timedelayStartAttack = 0.1f;
    float timedelayTurn = 3.0f;
    float startHealth = 200.0f;
    float posLeft = -9.0f;
    float posRight = 2.0f;
    float posBelow = -2.0f;
    float posUpper = 6.0f;
    std::string posSpawBullet = "PosSpawBullet";
    std::string box = "HitBox";
    std::string targetEnemy = "PositionObj";
    std::string healthBar = "HealthBG/HealthBar";
    std::string parentHealthBar = "HealthBG";
    // Animation and event names.
    std::string upPuppet = "up";
    std::string downPuppet = "down";
    std::string idledownPuppet = "idleDown";
    std::string idlePuppet = "idle";
    std::string attackPuppet = "attack";
    std::string endup = "endUp";
    std::string enddown = "endDown";
    std::string endshot = "endShot";
    std::string shotEventPuppet = "shot";

    float health = 0.0f;
    float healthStart = 0.0f;
    Stance stance = Stance::Down;
    bool cycleRunning = false;
    int countShot = 0;
    int shotsFired = 0;    // every shot taken, on screen or not
    int bulletsSpawned = 0;
    bool onScreen = false;
    bool die = false;

    EnemyHealth& vitals() { return vitals_; }

private:
    PuppetAnimation* Skeleton() const;
    void Play(const std::string& name, bool loop);
    void OnEvent(const std::string& name);
    void Shoot();
    void ShowParts(bool raised);

    EnemyHealth vitals_{*this, {.current = health, .full = healthStart, .barRoot = parentHealthBar, .bar = healthBar}};
};

}  // namespace sv
