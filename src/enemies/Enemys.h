#pragma once
#include <cstdint>
#include <string>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"
#include "platform/Vec2.h"

namespace sv {

class Collider2D;
class DamageEnemy;
class PuppetAnimationEnemy;
struct WaveOrder;

// The base of the pooled walkers and gunners that take their numbers from the enemy table
// (`enemyID`). It owns what they share: loading the record and scaling it by the level's
// difficulty and the spawner's `percentHP`, the motion step with the walkers' low hop, taking
// damage while active, freezing, the three-shot burst with its rest, dying (way and achievement
// reports, a coin chance, the blast) and going back to "EnemyPool" when the die animation ends.
//
// Parts are children named by the template: the small health bar (`healthBG` with the bar
// `healthBar` scaled in x), the frost overlay, the muzzle point and flash, the marker, the contact
// box (`damageEnemy`), and the hit box (`bodyCollider`, tagged "Enemy", which relays the weapons'
// messages here). The root carries the character mover and its box.
//
// The wave spawner writes `isActive`, `percentHP` and `normalizedHorizontalSpeed` right after it
// takes a copy from the pool; the copy applies `percentHP` on its first frame.
class Enemys : public Component {
public:
    std::string_view TypeName() const override { return "Enemys"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // A wave spawner's copy takes the entry's strength; the kinds add their facing and waking.
    virtual void SetUpFromWave(const WaveOrder& order);

    // Overridable, in this order.
    virtual void FireComplete();
    virtual void CheckJump();
    virtual void Die();
    virtual void DeSpawEnemy();
    virtual void SendMesengerToPlayer();
    virtual void DisableBoxDame();
    virtual void EnableBoxDame();
    virtual void TargetNow();
    virtual void SetFireAnimationFollowAngle(float angle);
    virtual void SetIdleFireAnimationFollowAngle(float angle);
    void OnTriggerEnter2D(Collider2D& other) override;
    virtual void SetBoxDamage();

    // Messages and delayed steps.
    void TakeDamage(int damage);
    void TakeFreezing(float seconds);
    void SpawBullet();
    void DisableFreezing();

    void UpdateCharacter();
    void Fire();
    void SpawCoin();
    void CheckMoveBullet(GameObject& bullet);
    void LoadData();
    void SetHPFollowPercent();
    void SetKillAchievement();

    PuppetAnimationEnemy* puppet() const;
    Vec2 velocity() const { return _velocity; }
    EnemyHealth& vitals() { return vitals_; }

    // Settings (defaults from construction, tunable per template).
    float gravity = -25.0f;
    float runSpeed = 8.0f;
    float groundDamping = 20.0f;
    float inAirDamping = 5.0f;
    float jumpHeight = 3.0f;
    int enemyID = 0;
    std::string nameEnemy;
    float health = 0.0f;
    int damage = 0;
    int damageBullet = 0;
    float speedBullet = 0.0f;
    int numberBulletSpaw = 3;
    float timeDelayShoot = 2.0f;
    float fireRate = 0.3f;
    bool isActive = false;
    bool canMove = true;
    bool isFire = true;
    bool needPool = true;
    bool spawnCoin = true;
    float rateSpawCoin = 50.0f;
    float percentHP = 1.0f;
    // Parts, by child path.
    std::string healthBG = "HealthBG";
    std::string healthBar = "HealthBG/HealthBar";
    std::string objFreezing = "Freezing";
    std::string posSpawBullet;
    std::string effectSpawBullet;
    std::string positionObj = "PositionObj";
    std::string damageEnemy = "BoxDame";
    std::string bodyCollider = "HitBox";

    // State.
    bool isFreezing = false;
    bool isDie = false;
    bool isJumping = false;
    bool faceIsLeft = false;
    bool isVisible = false;
    bool isTargeting = false;
    float startHealth = 0.0f;
    float normalizedHorizontalSpeed = 0.0f;
    float angle = 0.0f;
    double nextFire = 0.0;
    int countSpawBullet = 0;
    bool needUpdate = true;
    bool isJump2 = false;

    static constexpr float kRestBeforeIdleAim = 0.5f;
    static constexpr float kCoinLift = 0.5f;
    static constexpr float kBlastLift = 0.4f;
    static constexpr float kBlastScale = 0.7f;

protected:
    // The kind's own frame, run unless the game is paused or the enemy is dead or frozen.
    virtual void UpdateEnemy() {}
    // Faces left or right: the skeleton mirrors, the probe and the muzzle follow.
    virtual void SetFacing(bool left);
    void FacePlayer();
    // A jump from the ground; nothing in the air.
    void Jump();
    // The line from the body to the probe point on the facing side, against the mask.
    RaycastHit2D ProbeWall(Vec2 probe, LayerMask mask) const;
    GameObject* Part(const std::string& path) const;
    void SetBodyColliderEnabled(bool enabled);

    Vec2 _velocity{};
    EnemyHealth vitals_{*this, {.current = health,
                                .full = startHealth,
                                .barRoot = healthBG,
                                .bar = healthBar,
                                .frost = &objFreezing,
                                .frozen = &isFreezing}};
    float baseHealth_ = 0.0f;  // the record's (or template's) health, before any scaling
    bool needHealth_ = true;   // a new spawn takes its spawner's percentHP on its first frame
    ObjectHandle marker_;      // the marker takes the enemy's name, so it is kept by handle

private:
    Routine RestAfterBurst();
    void OnDestroyEnemyEvent();
    std::uint64_t destroyEnemyListener_ = 0;
};

}  // namespace sv
