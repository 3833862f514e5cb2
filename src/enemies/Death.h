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
class PuppetAnimEnemyDeath;
struct WaveOrder;

// The hooded melee enemy "Death": it walks at the player, and within `distanceAttack` in x it
// stops and swings one of two attacks — the heavy one (one time in four) hits for twice its
// damage. While the player stays against its body a repeating box hurts every 0.5 s. It takes
// damage from its first frame, shows no hurt, drops no coin, is not counted by the achievements,
// and does not die with a new way; it does die when the design editor saves an enemy record.
class Death : public Component {
public:
    enum class Direction : int { Infinity = 0, Left = 1, Right = 2 };

    std::string_view TypeName() const override { return "Death"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Messages and delayed steps.
    void TakeDamage(int damage);
    void TakeFreezing(float seconds);
    void TargetNow() {}
    void DisableFreezing();

    // A wave spawner's copy takes the entry's strength.
    void SetUpFromWave(const WaveOrder& order);

    void Die();
    void LoadData();
    void SetHPFollowPercent();
    // The animation events, through the skeleton wrapper.
    void ShowAttackBox();
    void HideAttackBox();
    void EndAttack();
    void ReplayCurrent();
    void ReturnToPool();

    PuppetAnimEnemyDeath* puppet() const;
    Vec2 velocity() const { return _velocity; }
    // The damage D both boxes were given at set-up (the heavy attack sends 2 × D).
    int scaledDamage() const { return damage2; }
    EnemyHealth& vitals() { return vitals_; }

    // Settings.
    int enemyID = 2;
    std::string nameEnemy;
    float health = 0.0f;
    int damage = 0;
    float gravity = -25.0f;
    float runSpeed = 8.0f;
    float groundDamping = 20.0f;
    float inAirDamping = 5.0f;
    float jumpHeight = 3.0f;
    float distanceAttack = 2.0f;
    float percentHP = 1.0f;
    bool canMove = true;
    Vec2 posCheckWall{0.7f, 0.5f};
    LayerMask layerWall = LayerBit(10);
    // Parts, by child path.
    std::string healthBG = "HealthBG";
    std::string healBar = "HealthBG/HealthBar";
    std::string boxDamage = "AttackBox";
    std::string boxDame = "BoxDame";
    std::string myBox = "HitBox";
    std::string positionObj = "PositionObj";
    std::string objFreezing = "Freezing";

    // State.
    int damage2 = 0;
    float normalizedHorizontalSpeed = 0.0f;
    bool faceIsLeft = false;
    bool isAttacking = false;
    bool isFreezing = false;
    bool isDie = false;
    bool isJumping = false;
    Direction direction = Direction::Infinity;
    Direction curDirection = Direction::Infinity;
    float startHealth = 0.0f;

    static constexpr float kFreezeSeconds = 3.0f;

private:
    GameObject* Part(const std::string& path) const;
    void SetFacing(bool left);
    void HandBoxesDamage();
    void StartAttack();
    void SetCollidersEnabled(bool enabled);
    RaycastHit2D ProbeWall() const;
    void OnChangeData();

    Vec2 _velocity{};
    EnemyHealth vitals_{*this, {.current = health,
                                .full = startHealth,
                                .barRoot = healthBG,
                                .bar = healBar,
                                .frost = &objFreezing,
                                .frozen = &isFreezing}};
    float baseHealth_ = 0.0f;
    bool needHealth_ = true;
    ObjectHandle marker_;
    std::uint64_t changeDataListener_ = 0;
};

}  // namespace sv
