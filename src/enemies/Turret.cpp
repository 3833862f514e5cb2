/*
 * Drives a turret as a state machine that the player's position starts and animation events carry
 * forward. Update only begins a rise or a descent; the events that end those animations set the
 * settled stance. While up, attack animations, their shot events and delayed calls form a firing
 * loop, and cycleRunning keeps Update from lowering the turret until that loop stops. Death sets
 * die, which each later step checks first.
 */
#include "enemies/Turret.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/TurretBullet.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

void Turret::Reflect(FieldVisitor& v) {
    v.Field("numberShot", numberShot);
    v.Field("timeShot", timeShot);
    v.Field("timedelayStartAttack", timedelayStartAttack);
    v.Field("timedelayTurn", timedelayTurn);
    v.Field("startHealth", startHealth);
    v.Field("posLeft", posLeft);
    v.Field("posRight", posRight);
    v.Field("posBelow", posBelow);
    v.Field("posUpper", posUpper);
    v.Field("posSpawBullet", posSpawBullet);
    v.Field("box", box);
    v.Field("targetEnemy", targetEnemy);
    v.Field("healthBar", healthBar);
    v.Field("parentHealthBar", parentHealthBar);
    v.Field("upPuppet", upPuppet);
    v.Field("downPuppet", downPuppet);
    v.Field("idledownPuppet", idledownPuppet);
    v.Field("idlePuppet", idlePuppet);
    v.Field("attackPuppet", attackPuppet);
    v.Field("endup", endup);
    v.Field("enddown", enddown);
    v.Field("endshot", endshot);
    v.Field("shotEventPuppet", shotEventPuppet);
}

const MessageTable& Turret::Messages() const {
    using M = CombatNames::Messages;
    // The last two entries are the turret's own delayed calls; their strings must match those
    // given to Invoke in OnEvent.
    static const MessageTable table{
        Answer<&Turret::TakeDamage>(M::TakeDamage),
        Answer<&Turret::TargetNow>(M::TargetNow),
        Answer<&Turret::Attack>("Attack"),
        Answer<&Turret::NextCycle>("NextCycle"),
    };
    return table;
}

void Turret::Awake() {
    vitals_.flashOnHit = true;
    // The bar stays hidden until TakeDamage shows it at the first accepted hit.
    vitals_.ShowBar(false);
}

void Turret::Start() {
    vitals_.Start(startHealth);
    // The turret starts sunk, so its hit box and aim point are hidden to match Stance::Down.
    ShowParts(false);
    if (PuppetAnimation* puppet = Skeleton()) {
        puppet->AddEventListener([this](const std::string& name, const PuppetEvent&) { OnEvent(name); });
    }
    Play(idledownPuppet, true);
}

PuppetAnimation* Turret::Skeleton() const { return gameObject().GetComponentInChildren<PuppetAnimation>(true); }

void Turret::Play(const std::string& name, bool loop) {
    // An empty name leaves the current animation running, so a turret can do without one of them.
    // An animation whose end event moves the stance on cannot be skipped this way.
    if (PuppetAnimation* puppet = Skeleton(); puppet && !name.empty()) puppet->SetAnimation(0, name, loop);
}

void Turret::ShowParts(bool raised) {
    EnemyParts::Show(EnemyParts::Find(gameObject(), box), raised);
    EnemyParts::Show(EnemyParts::Find(gameObject(), targetEnemy), raised);
}

bool Turret::PlayerInside() const {
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return false;
    const Vec2 p = player->transform().position() - transform().position();
    // Edges count as inside, and the offsets are not mirrored with the turret's scale. With the
    // defaults and a turret at (20, 0), a player at (12, 1) is at offset (-8, 1), inside; at (23,
    // 1) the offset 3 exceeds posRight 2, outside.
    return p.x >= posLeft && p.x <= posRight && p.y >= posBelow && p.y <= posUpper;
}

void Turret::Update() {
    if (die) return;
    const bool inside = PlayerInside();
    // Rising and Lowering match neither branch, so a movement once begun runs to its end event. A
    // player who returns during the descent is answered only after the turret is fully down.
    if (inside && stance == Stance::Down) {
        stance = Stance::Rising;
        Play(upPuppet, false);
        ShowParts(true);
    } else if (!inside && stance == Stance::Up && !cycleRunning) {
        stance = Stance::Lowering;
        Play(downPuppet, false);
        ShowParts(false);
    }
}

void Turret::OnEvent(const std::string& name) {
    if (die) return;
    if (name == endup) {
        stance = Stance::Up;
        // Set even if the player left during the rise, so each rise brings at least one full
        // cycle.
        cycleRunning = true;
        Play(idlePuppet, true);
        Invoke("Attack", timedelayStartAttack);
    } else if (name == shotEventPuppet) {
        Shoot();
    } else if (name == endshot) {
        Play(idlePuppet, true);
        // Shoot raises countShot, so an attack animation must send its shot event before its end
        // event. With numberShot 3, the ends after shots 1 and 2 wait timeShot; the third resets
        // the count and waits timedelayTurn.
        if (countShot < numberShot) {
            Invoke("Attack", timeShot);
        } else {
            countShot = 0;
            Invoke("NextCycle", timedelayTurn);
        }
    } else if (name == enddown) {
        stance = Stance::Down;
        Play(idledownPuppet, true);
    }
}

void Turret::Attack() {
    if (!die) Play(attackPuppet, false);
}

void Turret::NextCycle() {
    if (die) return;
    if (PlayerInside()) {
        // Later cycles start at once; timedelayStartAttack applies only after a rise.
        Attack();
    } else {
        // Gives Update leave to lower the turret.
        cycleRunning = false;
    }
}

void Turret::Shoot() {
    // countShot belongs to the cycle and returns to 0, while shotsFired keeps growing.
    ++countShot;
    ++shotsFired;
    // Off screen the shot still counts, so a cycle ends on time wherever the player stands.
    if (!onScreen) {
        Log::Info("turret: shot " + std::to_string(countShot) + " counted off screen");
        return;
    }
    GameObject* muzzle = EnemyParts::Find(gameObject(), posSpawBullet);
    // Without a muzzle child the bullet starts at the turret's own position.
    const Vec2 at = muzzle ? muzzle->transform().position() : transform().position();
    GameObject* b = GameUtil::objectPoolSpawnBulletEnemy(world(), CombatNames::Templates::BulletTurret, at);
    if (!b) return;
    ++bulletsSpawned;
    if (auto* bullet = b->GetComponent<TurretBullet>()) {
        // The sign is rebuilt from the turret's facing, so one left from an earlier use of the
        // bullet has no effect: -8 becomes 8 for a positive x scale, and stays -8 otherwise.
        const float size = std::fabs(bullet->speed);
        bullet->speed = transform().localScale().x > 0.0f ? size : -size;
    }
}

void Turret::TakeDamage(int damage) {
    if (die || stance == Stance::Down || !vitals_.Alive()) return;
    vitals_.ShowBar(true);
    if (vitals_.Hurt(damage) != EnemyHealth::Hit::Killed) return;
    die = true;
    // Drops any pending Attack or NextCycle. With die already set, the kill below is counted once.
    CancelInvoke();
    vitals_.CountKill();
    vitals_.ReleaseAim();
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion1, transform().position());
    gameObject().SetActive(false);
}

}  // namespace sv
