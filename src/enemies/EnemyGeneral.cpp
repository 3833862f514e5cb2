/*
 * Provides the walking, jumping, damage and death that ground enemies build on. Walking is a plain
 * translation by Move, while gravity and jumps go through UpdateCharacter and EnemyMotion::Step
 * with `_velocity`. Facing lives in the sign of the x scale, and SetDir, SetSpeed and SetDirStart
 * keep `stRight` and the sign of `speed` in line with it. SetHealthBar leads to Die, and
 * ResetForReuse undoes what Die switched off so that the same object can be used again.
 */
#include "enemies/EnemyGeneral.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/HardLevel.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"
#include "player/ProjectileCombat.h"

namespace sv {
namespace {

// Walk, idle, jump and death all use this one track, so each replaces the last and the checks for
// the current animation see them all.
constexpr int kActionTrack = 1;

}  // namespace

void EnemyGeneral::Reflect(FieldVisitor& v) {
    v.Field("gravity", gravity);
    v.Field("runSpeed", runSpeed);
    v.Field("groundDamping", groundDamping);
    v.Field("inAirDamping", inAirDamping);
    v.Field("jumpHeight", jumpHeight);
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("norSpeed", norSpeed);
    v.Field("jumpPuppet", jumpPuppet);
    v.Field("walkPuppet", walkPuppet);
    v.Field("idlePuppet", idlePuppet);
    v.Field("diePuppet", diePuppet);
    v.Field("enddie", enddie);
    v.Field("startHealth", startHealth);
    v.Field("damageEnemyStart", damageEnemyStart);
    v.Field("checkSpeedStart", checkSpeedStart);
    ProjectileCombat::ReflectMask(v, "layerWall", layerWall);
    v.Field("posCheckWall", posCheckWall);
    v.Field("stCanJump", stCanJump);
    v.Field("stmoveleft", stmoveleft);
    v.Field("stmoveright", stmoveright);
    v.Field("sttDestroyObj", sttDestroyObj);
    v.Field("feralObject", feralObject);
    v.Field("hellHowler", hellHowler);
    v.Field("box", box);
    v.Field("targetEnemy", targetEnemy);
    v.Field("healthBar", healthBar);
    v.Field("parenthealthBar", parenthealthBar);
    v.Field("listHealthBoss", listHealthBoss);
    v.Field("posCoin", posCoin);
    v.Field("boss", boss);
    v.Field("stSpawCoin", stSpawCoin);
    v.Field("numberCoin", numberCoin);
    v.Field("nbPercent", nbPercent);
    v.Field("insCoinLeft", insCoinLeft);
    v.Field("insCoinRight", insCoinRight);
    v.Field("checkEndWayEnemy", checkEndWayEnemy);
}

const MessageTable& EnemyGeneral::Messages() const {
    using M = CombatNames::Messages;
    // SetDamagePlayer is listed because DamagePlayer schedules it by this name.
    static const MessageTable table{
        Answer<&EnemyGeneral::TargetNow>(M::TargetNow),
        Answer<&EnemyGeneral::DamagePlayer>(M::DamagePlayer),
        Answer<&EnemyGeneral::SetDamagePlayer>("SetDamagePlayer"),
    };
    return table;
}

GameObject* EnemyGeneral::Part(const std::string& path) const { return EnemyParts::Find(gameObject(), path); }

// Looked up on each call and possibly null, which is why every user checks it first.
PuppetAnimation* EnemyGeneral::skeleton() const { return gameObject().GetComponentInChildren<PuppetAnimation>(true); }

bool EnemyGeneral::isGrounded() const { return EnemyMotion::Grounded(gameObject()); }

// ---------------------------------------------------------------- set-up

void EnemyGeneral::Awake() {
    // A boss shows its health through listHealthBoss instead of the small bar.
    if (!boss) vitals_.ShowBar(false);
}

void EnemyGeneral::Start() {
    if (checkSpeedStart) speed = HardLevel::SpeedStart(speed);
    // A copy's first start comes a frame after its spawner set it up; the spawner's strength stands.
    if (!spawnerGaveHealth_) vitals_.Start(startHealth);
}

// ---------------------------------------------------------------- health and death

void EnemyGeneral::SetHealthBar(int damage) {
    if (!boss) vitals_.ShowBar(true);
    const EnemyHealth::Hit hit = vitals_.Take(damage);
    // An ignored hit changes neither the bar nor the life state, though a small bar has been shown
    // by then.
    if (hit == EnemyHealth::Hit::Ignored) return;
    if (boss) SetHealthBoss(vitals_.Share());
    else vitals_.FillBar();
    if (hit != EnemyHealth::Hit::Killed) return;
    EnemyParts::Show(Part(targetEnemy), false);
    Die();
    // Comes after Die and only for enemies that count for the way; the kill itself is counted in
    // Die for every enemy.
    if (checkEndWayEnemy) vitals_.CountForWay();
}

void EnemyGeneral::SetHealthBoss(float percentHealth) { vitals_.ShowSegments(listHealthBoss, percentHealth); }

void EnemyGeneral::Die() {
    // A single roll covers the whole drop. Without a coin point the side coins appear at the
    // enemy's own position.
    if (stSpawCoin && EnemyCoinDrop::RollPercent(nbPercent)) {
        GameObject* coinPoint = Part(posCoin);
        const Vec2 own = transform().position();
        EnemyCoinDrop::DropGeneral(world(), numberCoin, insCoinLeft, insCoinRight,
                                   coinPoint ? coinPoint->transform().position() : own, own);
    }
    die = true;
    // An empty `box` means the collider sits on the root. Switching it off keeps the body from
    // being hit while it dies; ResetForReuse picks the same object to switch it on again.
    GameObject* body = box.empty() ? &gameObject() : Part(box);
    if (body) {
        if (auto* c = body->GetComponent<Collider2D>()) c->SetEnabled(false);
    }
    if (PuppetAnimation* s = skeleton(); s && !diePuppet.empty()) s->SetAnimation(kActionTrack, diePuppet, false);
    isTargeting = false;
    vitals_.ReleaseAim();
    vitals_.CountKill();
    vitals_.PlayDeathSound();
}

// ---------------------------------------------------------------- movement

bool EnemyGeneral::FacingLeft() const {
    // A positive scale means left, except for feralObject kinds, where it means right: scale 1
    // gives true normally and false for them.
    const bool positive = transform().localScale().x > 0.0f;
    return feralObject ? !positive : positive;
}

void EnemyGeneral::Move() {
    PuppetAnimation* s = skeleton();
    // Comparing with the current animation keeps the loop from restarting every frame. Off the
    // ground the jump animation is left alone, except for hellHowler kinds.
    if (s && !walkPuppet.empty() && (hellHowler || isGrounded()) && s->CurrentAnimation(kActionTrack) != walkPuppet) {
        s->SetAnimation(kActionTrack, walkPuppet, true);
    }
    // After the player's death the walk animation goes on but the enemy stays in place.
    if (GameContext::playerDie) return;
    transform().Translate(direction * (speed * time().deltaTime));
}

void EnemyGeneral::SetMove() {
    // stRight means the player is to the left, so that side's flag decides. A wall on one side
    // therefore doesn't hold the enemy once the player has passed to the other.
    const bool open = stRight ? stmoveleft : stmoveright;
    if (open) {
        Move();
        return;
    }
    SetIdlePuppet();
}

void EnemyGeneral::SetIdlePuppet() {
    PuppetAnimation* s = skeleton();
    if (s && !idlePuppet.empty() && s->CurrentAnimation(kActionTrack) != idlePuppet) {
        s->SetAnimation(kActionTrack, idlePuppet, true);
    }
}

void EnemyGeneral::UpdateCharacter() {
    // The landing reset must come before CheckJump, or it would wipe out the speed of a jump begun
    // in this call. Horizontal speed is zeroed too, because on the ground Move does the walking.
    if (isGrounded()) {
        isJumping = false;
        _velocity.y = 0.0f;
        normalizedHorizontalSpeed = 0.0f;
    }
    if (stCanJump) CheckJump();
    EnemyMotion::Step(gameObject(), _velocity, normalizedHorizontalSpeed * runSpeed, gravity, groundDamping,
                      inAirDamping, time().deltaTime);
}

void EnemyGeneral::CheckJump() {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return;
    const Vec2 at = transform().position();
    // TransformPoint applies the x scale, so the probe swings to the other side when the enemy
    // turns. The line runs level at the probe's height, from the enemy's x out to it.
    const Vec2 probe = transform().TransformPoint(posCheckWall);
    RaycastHit2D hit = physics->Linecast({at.x, probe.y}, probe, layerWall, QueryTriggers::Include);
    if (!hit) return;
    GameObject& wall = hit.collider->gameObject();
    if (wall.CompareTag(CombatNames::Tags::CanJump)) {
        // While sttDestroyObj is set, the first jumpable wall only clears it; a jump can follow on
        // a later call.
        if (sttDestroyObj) sttDestroyObj = false;
        else if (isGrounded()) Jump();
    } else if (wall.CompareTag(CombatNames::Tags::CanotJump)) {
        // Shuts only the side the wall is on; ResetForReuse opens both again.
        if (probe.x < at.x) stmoveleft = false;
        else stmoveright = false;
    }
}

void EnemyGeneral::Jump() {
    // Holds until UpdateCharacter finds the enemy on the ground and clears the flag.
    if (isJumping) return;
    JumpSpider();
}

void EnemyGeneral::JumpSpider() {
    isJumping = true;
    // Gives the jump its forward push: facing left with norSpeed 1 and runSpeed 3, Step is asked
    // for -3.
    normalizedHorizontalSpeed = FacingLeft() ? -norSpeed : norSpeed;
    _velocity.y = EnemyMotion::JumpSpeed(jumpHeight, gravity);
    if (PuppetAnimation* s = skeleton(); s && !jumpPuppet.empty()) s->SetAnimation(kActionTrack, jumpPuppet, false);
    EnemyMotion::Step(gameObject(), _velocity, normalizedHorizontalSpeed * runSpeed, gravity, groundDamping,
                      inAirDamping, time().deltaTime);
}

void EnemyGeneral::SetDir() {
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    // Only the facing and stRight change here; `speed` keeps its sign until SetSpeed is called.
    stRight = transform().position().x > player->transform().position().x;
    // Facing left is a positive x scale, or a negative one for the kinds drawn the other way.
    const bool positive = stRight != feralObject;
    Vec2 s = transform().localScale();
    s.x = positive ? std::abs(s.x) : -std::abs(s.x);
    transform().SetLocalScale(s);
}

// Taking the absolute value first makes repeated calls harmless, where a plain negation would flip
// the direction each time.
void EnemyGeneral::SetSpeed() { speed = FacingLeft() ? -std::abs(speed) : std::abs(speed); }

void EnemyGeneral::SetDirStart(bool isLeft) {
    Vec2 s = transform().localScale();
    // isLeft is the side it comes from: true turns the enemy right with positive speed, and false
    // turns it left with negative speed.
    const bool positive = !isLeft != feralObject;
    s.x = positive ? std::abs(s.x) : -std::abs(s.x);
    transform().SetLocalScale(s);
    speed = isLeft ? std::abs(speed) : -std::abs(speed);
}

void EnemyGeneral::SetUpFromWave(const WaveOrder& order) {
    SetDirStart(order.isLeft);
    // A difficulty health of 100 with percentHP 1.5 gives 150. The flag below keeps the later
    // Start from replacing it with the plain value.
    vitals_.SetFull(HardLevel::HealthStart(startHealth) * order.percentHP);
    spawnerGaveHealth_ = true;
}

void EnemyGeneral::ResetForReuse() {
    die = false;
    isJumping = false;
    isTargeting = false;
    damagePlayer = false;
    stmoveleft = stmoveright = true;
    _velocity = {};
    // The refill comes before the bar is reset, so that the bar is drawn from full health.
    vitals_.Refill();
    vitals_.ResetBar();
    vitals_.EndFlash();
    GameObject* body = box.empty() ? &gameObject() : Part(box);
    if (auto* c = body ? body->GetComponent<Collider2D>() : nullptr) c->SetEnabled(true);
    EnemyParts::Show(Part(targetEnemy), true);
    SetIdlePuppet();
}

void EnemyGeneral::ChangeLocalScale() {
    // Mirrors the picture only; neither stRight nor `speed` follows.
    Vec2 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

// ---------------------------------------------------------------- targeting and hit boxes

void EnemyGeneral::TargetNow() { isTargeting = true; }

void EnemyGeneral::OnBecameInvisible() {
    // Only the enemy being aimed at releases the aim, so others leaving the screen don't take it
    // from it.
    if (!isTargeting) return;
    isTargeting = false;
    EnemyTargeting::ReleaseTarget(world());
}

void EnemyGeneral::DamagePlayer() {
    damagePlayer = true;
    // A new hit restarts the pause rather than ending it early.
    CancelInvoke("SetDamagePlayer");
    Invoke("SetDamagePlayer", kHitBoxPauseSeconds);
}

void EnemyGeneral::SetDamagePlayer() { damagePlayer = false; }

}  // namespace sv
