#pragma once
#include <string>
#include <vector>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"
#include "platform/Vec2.h"

namespace sv {

class PuppetAnimation;
struct WaveOrder;

// The general base of the roster's ground kinds and of the ground bosses. It offers the kinds
// their health (a small bar, or a boss's segmented bar), death with its coin drops and reports,
// plain translation (`Move`) and the shared motion step with wall probing and jumps, facing
// the player, and the one-second pause of a boss's hit boxes after they hurt the player.
//
// Facing: a positive x scale faces left (and moves with a negative `speed`); `feralObject`
// kinds are drawn the other way round. Parts are children named by the template; the skeleton
// is the first puppet on the object or below it.
class EnemyGeneral : public Component {
public:
    std::string_view TypeName() const override { return "EnemyGeneral"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnBecameInvisible() override;

    // The kinds' damage path.
    void SetHealthBar(int damage);
    // Hides boss bar segment i (0-based, of n) once i / n is at or above the share left.
    void SetHealthBoss(float percentHealth);
    virtual void Die();
    void Move();
    void SetMove();
    void UpdateCharacter();
    void CheckJump();
    void Jump();
    void JumpSpider();
    void SetDir();
    void SetSpeed();
    // The wave spawner's call: face and move right when true, left when false.
    void SetDirStart(bool isLeft);
    // A wave spawner's copy: `SetDirStart` from the spawner's side, and full health from the base
    // health scaled, times the entry's strength. Kinds with more to set up add to it.
    virtual void SetUpFromWave(const WaveOrder& order);
    void ChangeLocalScale();
    void SetIdlePuppet();
    // A copy taken again from its pool: alive and whole, ways open, standing still, its bar full
    // and hidden, unflashed, its body collider and target marker on, idle. Kinds reset their own state after.
    void ResetForReuse();
    // Messages and delayed steps.
    void DamagePlayer();
    void SetDamagePlayer();
    void TargetNow();

    // Whether a boss's hit boxes are off now: for a second after a hit on the player, and for good once dead.
    bool HitBoxesPaused() const { return damagePlayer || die; }
    bool FacingLeft() const;
    bool isGrounded() const;
    PuppetAnimation* skeleton() const;
    Vec2 velocity() const { return _velocity; }
    EnemyHealth& vitals() { return vitals_; }

    // Motion settings.
    float gravity = -25.0f;
    float runSpeed = 8.0f;
    float groundDamping = 20.0f;
    float inAirDamping = 5.0f;
    float jumpHeight = 3.0f;
    float normalizedHorizontalSpeed = 0.0f;
    bool isJumping = false;
    // Plain translation.
    float speed = 1.0f;
    Vec2 direction{1.0f, 0.0f};
    float norSpeed = 1.5f;
    // Animation and event names.
    std::string jumpPuppet = "jump";
    std::string walkPuppet = "walk";
    std::string idlePuppet = "idle";
    std::string diePuppet = "die";
    std::string enddie = "endDie";
    // Health.
    float healthEnemy = 0.0f;
    float healthEnemyStart = 0.0f;
    float startHealth = 0.0f;
    int damageEnemyStart = 10;
    bool checkSpeedStart = false;
    // Probing and the way toward the player.
    LayerMask layerWall = LayerBit(10);
    Vec2 posCheckWall{0.8f, 0.5f};
    bool stCanJump = true;
    bool stmoveleft = true;
    bool stmoveright = true;
    bool stRight = false;
    bool sttDestroyObj = false;
    bool feralObject = false;
    bool hellHowler = false;
    // Parts, by child path.
    std::string box;  // the body collider; empty: the object's own
    std::string targetEnemy;
    std::string healthBar;
    std::string parenthealthBar;
    std::vector<std::string> listHealthBoss;
    std::string posCoin;
    // State.
    bool die = false;
    bool damagePlayer = false;
    bool boss = false;
    // Coins.
    bool stSpawCoin = true;
    int numberCoin = 1;
    int nbPercent = 100;
    bool insCoinLeft = false;
    bool insCoinRight = false;
    bool isTargeting = false;
    bool checkEndWayEnemy = true;

    static constexpr float kHitBoxPauseSeconds = 1.0f;

protected:
    GameObject* Part(const std::string& path) const;
    Vec2 _velocity{};
    EnemyHealth vitals_{*this, {.current = healthEnemy,
                                .full = healthEnemyStart,
                                .barRoot = parenthealthBar,
                                .bar = healthBar}};

private:
    bool spawnerGaveHealth_ = false;
};

}  // namespace sv
