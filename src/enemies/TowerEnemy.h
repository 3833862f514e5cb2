#pragma once
#include <string>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"

namespace sv {

class PuppetAnimation;

// A gun tower placed in the level. From the first time it is on screen it plays its shot every
// `timeRate` seconds until destroyed: the animation's `shot` event lobs a shell from
// `PoolTowerBullet.bullet` (aimed at the player with `stBulletFollow`, otherwise a random spread)
// and its `shotBom` event rolls a side bomb out toward its facing. It blocks the way with
// `boudary` until it falls; with `stWinStage` its fall ends the level.
class TowerEnemy : public Component {
public:
    std::string_view TypeName() const override { return "TowerEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnBecameVisible() override;

    void TakeDamage(int damage);
    void TargetNow() {}
    void PlayShot();
    void ShotShell();
    void ShotBomb();
    void EndDie();
    bool FacesLeft() const;

    float timeRate = 2.0f;
    bool stBulletFollow = false;
    float minX = 80.0f;
    float maxX = 20.0f;
    float yBullet = 0.8f;
    bool stWinStage = false;
    std::string boudary = "Boundary";
    std::string posbulletTower = "PosBullet";
    std::string expDie = "Explosion3";
    bool checkEndWayEnemy = true;
    bool stSpawCoin = true;
    int numberCoin = 1;
    int nbPercent = 100;
    float startHealth = 300.0f;
    float health = 0.0f;
    float healthStart = 0.0f;
    std::string healthBar = "HealthBG/HealthBar";
    std::string parentHealthBar = "HealthBG";
    std::string targetEnemy = "PositionObj";
    // Animation and event names.
    std::string idlePuppet = "idle";
    std::string shotPuppet = "shot";
    std::string diePuppet = "die";
    std::string shot = "shot";
    std::string shotBom = "shotBom";
    std::string endShot = "endShot";
    std::string endDie = "endDie";

    bool die = false;

    static constexpr float kExplosionHeight = 1.5f;
    static constexpr float kHitFlashSeconds = 0.2f;
    static constexpr std::string_view kDeathSound = "grenadeHit";

    EnemyHealth& vitals() { return vitals_; }

private:
    PuppetAnimation* Skeleton() const;
    void OnEvent(const std::string& name);
    void Die();

    bool started_ = false;
    EnemyHealth vitals_{*this, {.current = health, .full = healthStart, .barRoot = parentHealthBar, .bar = healthBar}};
};

}  // namespace sv
