#pragma once
#include <optional>
#include <string>

#include "enemies/Enemys.h"

namespace sv {

class PuppetAnimationEnemy;

// The pooled gunners "EnemyShooter1" and "EnemyShooter2". An active gunner walks toward the
// player until it is inside the camera view and within `distanceAttack` in x, then stands (on
// the ground) and fires bursts of `numberBulletSpaw` bullets along one of the aim sectors,
// resting `timeDelayShoot` after each burst before it looks at the distance again. Becoming
// visible wakes it, so a gunner placed or spawned standing still starts once the player sees
// it. "CanJump" makes it jump, "CanotJump" makes it stand and fire, "Abyss" kills it.
class EnemyShooter1 : public Enemys {
public:
    enum class Direction : int { Right = 0, Left = 1 };

    // The poses the gun can take: straight ahead, 45 or 90 degrees up, 45 or 90 down.
    enum class AimPose { Straight, Up45, Up90, Down315, Down270 };
    struct AimSector {
        AimPose pose = AimPose::Straight;
        float rotation = 0.0f;  // local z rotation of the bullet origin's group, degrees
    };
    // The pose for an aim angle in [0, 360) and the facing. Facing left, the two angles between
    // the side sectors (straight ahead ± the sector's half-width) have none.
    static std::optional<AimSector> SectorOf(bool faceIsLeft, float angle, float deltaAngle);

    std::string_view TypeName() const override { return "EnemyShooter1"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void OnBecameVisible() override;

    void FireComplete() override;
    void CheckJump() override;
    void DeSpawEnemy() override;
    void SetFireAnimationFollowAngle(float angle) override;
    void SetIdleFireAnimationFollowAngle(float angle) override;

    // The wave spawner's call: face left when true, right when false, and start running.
    void SetDirectionEnemy(bool isLeft);
    // Faces away from the spawner's side; active when it may move, else it stands until seen.
    void SetUpFromWave(const WaveOrder& order) override;
    void TakeDie();

    // Inside the camera band for its facing (always, in a scene without a camera).
    bool InsideCamera();
    // Near enough: firing position; too far: run toward the player.
    void CheckDistance();
    // Direction from the gunner to the player, degrees in [0, 360).
    float AngleToPlayer() const;

    Vec2 posCheckWall{0.6f, 0.5f};
    LayerMask layerWall = LayerBit(10);
    std::string groupPosBullet = "GroupPosBullet";
    bool needFire = false;
    float distanceAttack = 5.0f;
    Vec2 curPositionPlayer{};
    Direction direction = Direction::Right;
    Direction curDirection = Direction::Right;
    bool needCheckDistance = false;
    float posXLeftInsideCam = 0.0f;
    float posXRightInsideCam = 0.0f;
    float deltaAngle = 22.5f;

    static constexpr float kDistanceAttackMin = 5.0f;
    static constexpr float kDistanceAttackMax = 7.0f;
    // How far inside the screen edge a gunner must be before it may stop to fire.
    static constexpr float kInsideMargin = 1.0f;

protected:
    void UpdateEnemy() override;
    void SetFacing(bool left) override;

private:
    const std::string& ShotName(const PuppetAnimationEnemy& p, AimPose pose) const;
    const std::string& IdleName(const PuppetAnimationEnemy& p, AimPose pose) const;
    void TurnGroup(float rotation);
    void RunTowardPlayer();
    void RollDistanceAttack();
};

}  // namespace sv
