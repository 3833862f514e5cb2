#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/Physics2D.h"
#include "player/Bullet.h"

namespace sv {

class Rigidbody2D;

// The rockets of guns C and C Plus and the small missiles a C Plus rocket releases: they steer
// toward their target for a few seconds, then fly on turning by their last steering signal,
// and explode on enemies, boss boxes and the ground, hurting everything in a small blast.
class HomingMissile : public Bullet {
public:
    static constexpr float kFollowSeconds = 3.0f;
    static constexpr float kRocketBlastRadius = 1.1f;
    // The held frame of a rocket's blast (a window's real seconds).
    static constexpr float kHitStopSeconds = 0.05f;
    static constexpr float kSmallMissileBlastRadius = 0.7f;
    static constexpr float kSmallMissileAngle = 45.0f;

    std::string_view TypeName() const override { return "HomingMissile"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    // Mirrors the whole rocket by its scale when it flies left.
    void SetFlipBullet(bool isLeft) override;

    // Steering and velocity, every frame.
    void MoveBullet() override;

    // Homing on now, off kFollowSeconds later.
    void SetDelayDisableFollowTarget();
    void DisableFollowTarget();
    // A small missile: half the C Plus damage, a fresh blast, a random target nearby, homing.
    void SetMoveSmallMisile();
    // A random damageable collider within rangeAttack, or none.
    void FindRandomTarget();
    // The blast: every damageable collider inside rangeTakeDamage, once per flight.
    void TakeDamageEnemy();

    void SetTarget(GameObject* object);
    GameObject* Target() const { return target.Get(); }

    float rotatingSpeed = 150.0f;
    float rotatingSpeedNotarget = 10.0f;
    ObjectHandle target;
    bool isLeft = false;
    bool needFollow = true;
    float value = 0.0f;
    bool gunCUnlocked = false;
    bool isSmallMissile = false;
    bool isTakeDame = false;
    // Where small missiles start, in the rocket's own frame.
    Vec2 posSpawnSmallMissile{};
    LayerMask layerEnemy = kAllLayers;
    float rangeTakeDamage = 1.0f;
    float rangeAttack = 6.0f;

private:
    void Explode();

    Ref<Rigidbody2D> body_;
    std::vector<Collider2D*> found_;
};

}  // namespace sv
