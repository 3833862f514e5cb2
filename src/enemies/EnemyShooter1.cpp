/*
 * Drives a gunner that runs at the player, stops at a rolled distance and aims in one of five
 * poses. While needFire is clear, UpdateEnemy runs and, once inside the camera, lets CheckDistance
 * decide whether to stop; while it is set, the gunner stands and fires when isFire allows.
 * FireComplete calls CheckDistance again, which sends it running if the player has moved out of
 * range. SectorOf turns the aim angle into a pose and a rotation for the bullet group, whose
 * mirroring SetFacing keeps in step with the body.
 */
#include "enemies/EnemyShooter1.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/PuppetAnimationEnemy.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "player/ProjectileCombat.h"

namespace sv {

// Angles are in degrees, 0 to the right and 180 to the left. Facing left, the group is mirrored in
// x, so its rotation is the sector's centre plus 180: up-left at 135 needs 315, and straight left
// at 180 needs 0.
std::optional<EnemyShooter1::AimSector> EnemyShooter1::SectorOf(bool faceIsLeft, float a, float d) {
    auto within = [a, d](float centre, bool closedTop) {
        // The lower edge is always open, so neighbouring sectors don't both claim a shared edge.
        // With d at 22.5 and facing left, 112.5 is still Up90 and 113 is Up45.
        return a > centre - d && (closedTop ? a <= centre + d : a < centre + d);
    };
    if (faceIsLeft) {
        if (within(90.0f, true)) return AimSector{AimPose::Up90, 270.0f};
        if (within(135.0f, false)) return AimSector{AimPose::Up45, 315.0f};
        if (within(180.0f, false)) return AimSector{AimPose::Straight, 0.0f};
        if (within(225.0f, false)) return AimSector{AimPose::Down315, 45.0f};
        if (within(270.0f, true)) return AimSector{AimPose::Down270, 90.0f};
        // An angle behind a left-facing gunner, such as 30, has no pose; the callers then keep the
        // current animation and rotation.
        return std::nullopt;
    }
    if (within(45.0f, true)) return AimSector{AimPose::Up45, 45.0f};
    if (within(90.0f, true)) return AimSector{AimPose::Up90, 90.0f};
    if (within(270.0f, true)) return AimSector{AimPose::Down270, 270.0f};
    if (within(315.0f, true)) return AimSector{AimPose::Down315, 315.0f};
    // Straight takes whatever is left, so the sector around 0 needs no wrap-around test: with d at
    // 22.5, both 350 and 10 end here.
    return AimSector{AimPose::Straight, 0.0f};
}

void EnemyShooter1::Reflect(FieldVisitor& v) {
    Enemys::Reflect(v);
    v.Field("posCheckWall", posCheckWall);
    ProjectileCombat::ReflectMask(v, "layerWall", layerWall);
    v.Field("groupPosBullet", groupPosBullet);
    v.Field("distanceAttack", distanceAttack);
    v.Field("deltaAngle", deltaAngle);
}

const MessageTable& EnemyShooter1::Messages() const {
    static const MessageTable table{Enemys::Messages(), {Answer<&EnemyShooter1::TakeDie>(CombatNames::Messages::TakeDie)}};
    return table;
}

void EnemyShooter1::Start() {
    Enemys::Start();
    FacePlayer();
    RollDistanceAttack();
}

void EnemyShooter1::SetUpFromWave(const WaveOrder& order) {
    // The order gives the spawner's side while this call wants the facing, hence the negation: a
    // spawner on the left makes the copy face right.
    SetDirectionEnemy(!order.isLeft);
    percentHP = order.percentHP;
    isActive = order.canMove;
    // This must follow SetDirectionEnemy, which has just set the speed to 1 or -1. OnBecameVisible
    // activates the waiting copy later.
    if (!order.canMove) normalizedHorizontalSpeed = 0.0f;
}

void EnemyShooter1::RollDistanceAttack() {
    // Gunners of one wave stop at different distances instead of stacking on one spot.
    distanceAttack = Random::Active().Range(kDistanceAttackMin, kDistanceAttackMax);
}

void EnemyShooter1::SetFacing(bool left) {
    Enemys::SetFacing(left);
    direction = left ? Direction::Left : Direction::Right;
    curDirection = direction;
    if (GameObject* group = Part(groupPosBullet)) {
        Vec2 s = group->transform().localScale();
        // Taking the absolute value first makes repeated calls harmless: an x of 0.5 or -0.5
        // becomes -0.5 facing left and 0.5 facing right.
        s.x = left ? -std::abs(s.x) : std::abs(s.x);
        group->transform().SetLocalScale(s);
        Vec2 p = group->transform().localPosition();
        p.x = left ? -std::abs(p.x) : std::abs(p.x);
        group->transform().SetLocalPosition(p);
    }
}

void EnemyShooter1::SetDirectionEnemy(bool isLeft) {
    SetFacing(isLeft);
    normalizedHorizontalSpeed = isLeft ? -1.0f : 1.0f;
    if (PuppetAnimationEnemy* p = puppet()) p->SetAnimation(p->runAnimation);
}

// ---------------------------------------------------------------- every frame

void EnemyShooter1::UpdateEnemy() {
    if (isActive && !needFire) {
        RunTowardPlayer();
        if (InsideCamera()) {
            needCheckDistance = true;
            CheckDistance();
        }
    }
    // A separate test rather than an else, because CheckDistance above may just have set needFire;
    // the gunner can then stop and fire in the same frame.
    if (needFire) {
        // In the air it keeps running; it stands once it is on the ground.
        if (EnemyMotion::Grounded(gameObject())) normalizedHorizontalSpeed = 0.0f;
        if (isFire) {
            angle = AngleToPlayer();
            // Both bounds are open, so a player exactly above or below leaves it facing right.
            // Turning comes before Fire, so the bullet group is already mirrored for the shot.
            SetFacing(angle > 90.0f && angle < 270.0f);
            Fire();
        }
    }
    // Runs for inactive gunners too, and last, after this frame's horizontal speed has been
    // chosen.
    UpdateCharacter();
}

void EnemyShooter1::RunTowardPlayer() {
    FacePlayer();
    normalizedHorizontalSpeed = faceIsLeft ? -1.0f : 1.0f;
}

bool EnemyShooter1::InsideCamera() {
    float c = 0.0f;
    // Without a camera the check passes, so the gunner can still stop and shoot.
    if (!EnemyTargeting::CameraX(world(), c)) return true;
    const float w = EnemyTargeting::CameraHalfWidth(world());
    posXLeftInsideCam = c - (w - kInsideMargin);
    posXRightInsideCam = c + (w - kInsideMargin);
    const float x = transform().position().x;
    // Only the edge it enters by is tested. With the camera at 10, a half width of 6 and a margin
    // of 1, a left-facing gunner counts as inside below x 15.
    return faceIsLeft ? x < posXRightInsideCam : x > posXLeftInsideCam;
}

void EnemyShooter1::CheckDistance() {
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    FacePlayer();
    curPositionPlayer = player->transform().position();
    // Only the horizontal gap counts, so a player far above can still be in range.
    if (std::abs(curPositionPlayer.x - transform().position().x) > distanceAttack) {
        needFire = false;
        normalizedHorizontalSpeed = faceIsLeft ? -1.0f : 1.0f;
        if (PuppetAnimationEnemy* p = puppet()) p->SetAnimation(p->runAnimation);
        return;
    }
    needFire = true;
    // In the air needFire is already set but the speed is kept, so a jump isn't cut short;
    // UpdateEnemy stops the gunner once it lands.
    if (!EnemyMotion::Grounded(gameObject())) return;
    normalizedHorizontalSpeed = 0.0f;
    if (isFire) {
        angle = AngleToPlayer();
        SetIdleFireAnimationFollowAngle(angle);
    }
}

float EnemyShooter1::AngleToPlayer() const {
    GameObject* player = EnemyTargeting::Player(world());
    // With no player it aims straight ahead.
    if (!player) return faceIsLeft ? 180.0f : 0.0f;
    float a = GameUtil::AngleInDeg(transform().position(), player->transform().position());
    // Brings the angle into 0 up to but not including 360, as SectorOf and the facing test expect:
    // -45 becomes 315. A tiny negative can round to exactly 360 here, which the next line turns
    // into 0.
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

void EnemyShooter1::FireComplete() { CheckDistance(); }

void EnemyShooter1::CheckJump() {
    RaycastHit2D hit = ProbeWall(posCheckWall, layerWall);
    if (!hit) return;
    GameObject& wall = hit.collider->gameObject();
    if (wall.CompareTag(CombatNames::Tags::CanJump)) {
        Jump();
    } else if (wall.CompareTag(CombatNames::Tags::CanotJump)) {
        // A wall it can't jump makes it shoot from where it stands, whatever the distance:
        // needFire keeps UpdateEnemy from running it on. Walls with neither tag are ignored.
        FacePlayer();
        normalizedHorizontalSpeed = 0.0f;
        needFire = true;
    }
}

void EnemyShooter1::OnBecameVisible() {
    Enemys::OnBecameVisible();
    // A dying gunner coming into view must not be woken.
    if (!isDie) isActive = true;
}

// ---------------------------------------------------------------- aim

const std::string& EnemyShooter1::ShotName(const PuppetAnimationEnemy& p, AimPose pose) const {
    switch (pose) {
        case AimPose::Up45: return p.shootAnimation45;
        case AimPose::Up90: return p.shootAnimation90;
        case AimPose::Down315: return p.shootAnimation315;
        case AimPose::Down270: return p.shootAnimation270;
        default: return p.shootAnimation;
    }
}

const std::string& EnemyShooter1::IdleName(const PuppetAnimationEnemy& p, AimPose pose) const {
    switch (pose) {
        case AimPose::Up45: return p.idleShootAnimation45;
        case AimPose::Up90: return p.idleShootAnimation90;
        case AimPose::Down315: return p.idleShootAnimation315;
        case AimPose::Down270: return p.idleShootAnimation270;
        default: return p.idleShootAnimation;
    }
}

void EnemyShooter1::TurnGroup(float rotation) {
    if (GameObject* group = Part(groupPosBullet)) group->transform().SetLocalRotation(rotation);
}

void EnemyShooter1::SetFireAnimationFollowAngle(float a) {
    std::optional<AimSector> sector = SectorOf(faceIsLeft, a, deltaAngle);
    if (!sector) return;
    if (PuppetAnimationEnemy* p = puppet()) p->SetAnimation(ShotName(*p, sector->pose), false);
    TurnGroup(sector->rotation);
}

void EnemyShooter1::SetIdleFireAnimationFollowAngle(float a) {
    std::optional<AimSector> sector = SectorOf(faceIsLeft, a, deltaAngle);
    if (!sector) return;
    if (PuppetAnimationEnemy* p = puppet()) p->SetAnimation(IdleName(*p, sector->pose));
    // Uses the same rotation as the shooting pose of that sector, so the bullet group stays in
    // line between shots.
    TurnGroup(sector->rotation);
}

// ---------------------------------------------------------------- death

void EnemyShooter1::DeSpawEnemy() {
    // A copy already switched off leaves here, so a second call doesn't run the base's despawn
    // again.
    if (!gameObject().activeSelf()) return;
    // The pool hands this object out again, so its next life gets a new stopping distance and
    // starts with the firing state cleared.
    RollDistanceAttack();
    needFire = false;
    needCheckDistance = false;
    isActive = false;
    Enemys::DeSpawEnemy();
}

// The message takes the ordinary despawn path, including its guard against a copy already off.
void EnemyShooter1::TakeDie() { DeSpawEnemy(); }

}  // namespace sv
