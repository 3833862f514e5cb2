#pragma once
#include <array>
#include <string>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"

namespace sv {

class Collider2D;
class PuppetAnimation;

// A twin-barrelled cannon on a mount placed in the level; this component sits on the turning
// gun, a child of the mount. It wakes in an "ActiveEnemy" zone and, after a first rest, turns in
// 30-degree steps toward the player and fires bursts of `numberBulletSpaw` volleys, one
// "Bullet Canon 1" from each barrel per volley, `fireRate` seconds apart, then rests
// `timeDelayFire`. Its health is not scaled by the mode and freezing does not stop it. Destroyed,
// it takes its whole mount with it.
class Canon : public Component {
public:
    std::string_view TypeName() const override { return "Canon"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void TakeDamage(int damage);
    void TakeFreezing(float) {}
    void Activate();
    void AllowFire();
    void SpawBullet();

    // The listed angle nearest to `degrees` (the first of two equally near).
    static float SnapAngle(float degrees);
    static constexpr std::array<float, 5> arrAnlge{-60.0f, -30.0f, 0.0f, 30.0f, 60.0f};

    float health = 30.0f;
    float rotateSpeed = 10.0f;
    int numberBulletSpaw = 2;
    float fireRate = 0.25f;
    float timeDelayFire = 2.0f;
    std::string posSpawBullet1 = "PosSpawBullet1";
    std::string posSpawBullet2 = "PosSpawBullet2";
    std::string flash1 = "PosSpawBullet1/Flash";
    std::string flash2 = "PosSpawBullet2/Flash";
    std::string targetEnemy = "PositionObj";
    std::string healthBar = "HealthBG/HealthBar";
    std::string parentHealthBar = "HealthBG";
    std::string firePuppet = "fire";
    std::string idlePuppet = "idle";
    std::string eventSpawBullet = "shoot";
    bool activeOnStart = false;

    bool isActive = false;
    bool canFire = false;
    int countVolley = 0;
    double nextFire = 0.0;
    int bulletsSpawned = 0;
    bool die = false;

    static constexpr float kFlashSeconds = 0.08f;

    EnemyHealth& vitals() { return vitals_; }

private:
    PuppetAnimation* Skeleton() const;
    void Play(const std::string& name, bool loop);
    void StartVolley();
    void Fire(const std::string& muzzle);
    void ShowFlashes(bool shown);
    void HideFlashes() { ShowFlashes(false); }

    float full_ = 0.0f;
    EnemyHealth vitals_{*this, {.current = health, .full = full_, .barRoot = parentHealthBar, .bar = healthBar}};
};

}  // namespace sv
