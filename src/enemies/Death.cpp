/*
 * Drives a walking melee enemy from spawn to its return to the pool. `Update` probes for walls,
 * moves the body, then picks facing, speed and attack for the next frame. Once an attack starts,
 * animation events show and hide the attack box and end the swing. Health, freezing and the bar go
 * through `vitals_`, while the flags `isDie`, `isFreezing`, `isAttacking` and `isJumping` decide
 * which steps may run. A copy is reused, so `OnEnable` and `ReturnToPool` must undo what `Die`
 * changed.
 */
#include "enemies/Death.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "core/EventDispatcher.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/SaveDataEnemy.h"
#include "enemies/BoxDameEnemyDeath.h"
#include "enemies/DamageEnemy.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/HardLevel.h"
#include "enemies/PuppetAnimEnemyDeath.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/ProjectileCombat.h"

namespace sv {
namespace {

// One attack in this many is the heavy one.
constexpr int kAttackChoices = 4;

}  // namespace

void Death::Reflect(FieldVisitor& v) {
    v.Field("enemyID", enemyID);
    v.Field("nameEnemy", nameEnemy);
    v.Field("health", health);
    v.Field("damage", damage);
    v.Field("gravity", gravity);
    v.Field("runSpeed", runSpeed);
    v.Field("groundDamping", groundDamping);
    v.Field("inAirDamping", inAirDamping);
    v.Field("jumpHeight", jumpHeight);
    v.Field("distanceAttack", distanceAttack);
    v.Field("percentHP", percentHP);
    v.Field("canMove", canMove);
    v.Field("posCheckWall", posCheckWall);
    ProjectileCombat::ReflectMask(v, "layerWall", layerWall);
    v.Field("healthBG", healthBG);
    v.Field("healBar", healBar);
    v.Field("boxDamage", boxDamage);
    v.Field("boxDame", boxDame);
    v.Field("myBox", myBox);
    v.Field("positionObj", positionObj);
    v.Field("objFreezing", objFreezing);
}

const MessageTable& Death::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{
        Answer<&Death::TakeDamage>(M::TakeDamage),
        Answer<&Death::TakeFreezing>(M::TakeFreezing),
        Answer<&Death::TargetNow>(M::TargetNow),
        Answer<&Death::DisableFreezing>(EnemyHealth::kThawOperation),
    };
    return table;
}

GameObject* Death::Part(const std::string& path) const { return EnemyParts::Find(gameObject(), path); }

PuppetAnimEnemyDeath* Death::puppet() const { return gameObject().GetComponentInChildren<PuppetAnimEnemyDeath>(true); }

// ---------------------------------------------------------------- set-up

void Death::Awake() {
    vitals_.ShowBar(false);
    vitals_.Thaw();
    EnemyParts::Show(Part(boxDamage), false);
    if (GameObject* m = Part(positionObj)) marker_ = m->handle();
}

void Death::OnEnable() {
    // A copy taken from the pool again starts whole, with its spawner's strength.
    needHealth_ = true;
    isDie = false;
    isAttacking = false;
    isJumping = false;
    canMove = true;
    _velocity = {};
    // A copy that left while frozen would otherwise come back with `Update` still blocked.
    if (isFreezing) DisableFreezing();
    SetCollidersEnabled(true);
}

void Death::Start() {
    ComponentHandle self = handle();
    changeDataListener_ = EventDispatcher::Instance(world()).RegisterListener(
        EventID::ChangeData,
        [self](Component*, const std::any&) {
            // The component is looked up through its handle, so an event that outlives it finds
            // null instead of a dangling pointer.
            if (auto* me = static_cast<Death*>(self.Get())) me->OnChangeData();
        },
        this);
    if (GameObject* player = EnemyTargeting::Player(world())) {
        SetFacing(player->transform().position().x < transform().position().x);
    }
    // The order matters: the record sets the base health and damage that the next three steps
    // scale and hand out.
    LoadData();
    SetHPFollowPercent();
    damage2 = HardLevel::DamageStart(damage);
    HandBoxesDamage();
    if (GameObject* m = marker_.Get()) m->SetName(gameObject().name());
}

// Only stored here; the health is worked out at the next refill, which `OnEnable` has requested.
void Death::SetUpFromWave(const WaveOrder& order) { percentHP = order.percentHP; }

void Death::OnChangeData() {
    if (gameObject().activeInHierarchy()) Die();
}

// The first record with this `enemyID` wins; with no match the values set on the object stay.
void Death::LoadData() {
    for (const EnemyData& record : SaveDataEnemy::enemyContainer.enemys) {
        if (record.EnemyID != enemyID) continue;
        nameEnemy = record.NameEnemy;
        health = record.HealthEnemy;
        runSpeed = record.SpeedEnemy;
        damage = record.DamageEnemy;
        break;
    }
    baseHealth_ = health;
}

void Death::SetHPFollowPercent() {
    needHealth_ = false;
    // Scales the untouched base, so reuse does not compound: with base 200, a copy at 1.5 starts
    // with 300 and the same copy at 0.5 later starts with 100, not 150.
    vitals_.Start(baseHealth_ * percentHP);
    EnemyParts::SetBarFill(Part(healBar), 1.0f);
}

// Both boxes get the already scaled `damage2`, so neither scales it again. A missing part or
// component is skipped.
void Death::HandBoxesDamage() {
    if (GameObject* attack = Part(boxDamage)) {
        if (auto* d = attack->GetComponent<DamageEnemy>()) d->SetDamage(damage2);
    }
    if (GameObject* body = Part(boxDame)) {
        if (auto* b = body->GetComponent<BoxDameEnemyDeath>()) b->damage = static_cast<float>(damage2);
    }
}

void Death::SetCollidersEnabled(bool enabled) {
    for (const std::string* path : {&myBox, &boxDame}) {
        GameObject* part = Part(*path);
        if (!part) continue;
        if (auto* c = part->GetComponent<Collider2D>()) c->SetEnabled(enabled);
    }
}

void Death::SetFacing(bool left) {
    faceIsLeft = left;
    direction = left ? Direction::Left : Direction::Right;
    curDirection = direction;
    if (PuppetAnimEnemyDeath* p = puppet()) p->SetFlip(left);
    // The attack box reaches out in front, whichever way that is.
    if (GameObject* attack = Part(boxDamage)) {
        Vec2 at = attack->transform().localPosition();
        // Taking the absolute value first makes repeated calls harmless: 1.2 facing left becomes
        // -1.2 and stays -1.2 if set left again.
        at.x = left ? -std::abs(at.x) : std::abs(at.x);
        attack->transform().SetLocalPosition(at);
    }
}

RaycastHit2D Death::ProbeWall() const {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return {};
    const Vec2 at = transform().position();
    // The sign of the setting is ignored and the facing decides. With {0.7, 0.5}, a body at (10,
    // 2) facing left probes from (10, 2.5) to (9.3, 2.5).
    const float ahead = faceIsLeft ? -std::abs(posCheckWall.x) : std::abs(posCheckWall.x);
    return physics->Linecast({at.x, at.y + posCheckWall.y}, {at.x + ahead, at.y + posCheckWall.y}, layerWall,
                             QueryTriggers::Include);
}

// ---------------------------------------------------------------- every frame

void Death::Update() {
    // Done before the pause and freeze checks, so a reused copy gets its health even while the
    // game stands still.
    if (needHealth_) SetHPFollowPercent();
    if (GameContext::isPause || isFreezing || isDie) return;
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    PuppetAnimEnemyDeath* p = puppet();
    const bool grounded = EnemyMotion::Grounded(gameObject());

    if (!grounded) {
        if (p) p->SetAnimation(_velocity.y > 0.0f ? p->jumpUpAnim : p->jumpDownAnim);
    } else if (isJumping) {
        // Landing ends the jump before the probe below, so another jumpable wall ahead can start
        // the next jump in the same frame.
        isJumping = false;
        normalizedHorizontalSpeed = 0.0f;
        _velocity.x = 0.0f;
    }

    if (RaycastHit2D hit = ProbeWall()) {
        GameObject& wall = hit.collider->gameObject();
        if (wall.CompareTag(CombatNames::Tags::CanJump)) {
            // Needs ground underfoot, so touching the wall in mid-air does not add a second jump.
            if (grounded && !isJumping) {
                isJumping = true;
                normalizedHorizontalSpeed = faceIsLeft ? -1.0f : 1.0f;
                _velocity.y = EnemyMotion::JumpSpeed(jumpHeight, gravity);
                // The jump cancels a swing, so its box must go too; the animation that would have
                // hidden it is replaced.
                isAttacking = false;
                HideAttackBox();
            }
        } else if (wall.CompareTag(CombatNames::Tags::CanotJump)) {
            // Stays false until the enemy turns round or is enabled again, so it stands at the
            // wall instead of pushing against it.
            canMove = false;
        }
    }

    // Moves with the speed chosen last frame, unless a landing or jump above replaced it; the
    // choice below counts from the next frame.
    EnemyMotion::Step(gameObject(), _velocity, normalizedHorizontalSpeed * runSpeed, gravity, groundDamping,
                      inAirDamping, dt);

    // A jump keeps its course: no turning, no new speed and no attack until it lands.
    if (isJumping) return;
    GameObject* player = EnemyTargeting::Player(world());
    // During a swing neither facing nor speed is chosen again, so the enemy stays put even if the
    // player walks out of reach.
    if (!isAttacking) {
        if (player) {
            const bool left = player->transform().position().x < transform().position().x;
            if (left != faceIsLeft) {
                // Turning away from a wall frees the way again.
                SetFacing(left);
                canMove = true;
            }
        }
        normalizedHorizontalSpeed = canMove ? (faceIsLeft ? -1.0f : 1.0f) : 0.0f;
        if (p) p->SetAnimation(p->runAnim);
    }
    // Only x counts, so a player high above is in reach too. With 2.0, an enemy at 10 attacks a
    // player at 11.5 but not at 12.5.
    if (player && std::abs(player->transform().position().x - transform().position().x) <= distanceAttack) {
        normalizedHorizontalSpeed = 0.0f;
        if (!isAttacking) StartAttack();
    }
}

void Death::StartAttack() {
    isAttacking = true;
    const bool heavy = Random::Active().Range(0, kAttackChoices) == 0;
    if (GameObject* attack = Part(boxDamage)) {
        // Written for every attack because the box keeps its last value: with `damage2` at 20 a
        // heavy swing sets 40, and the next light one must set 20 again.
        if (auto* d = attack->GetComponent<DamageEnemy>()) d->SetDamage(heavy ? 2 * damage2 : damage2);
    }
    if (PuppetAnimEnemyDeath* p = puppet()) p->SetAnimation(heavy ? p->attackAnim1 : p->attackAnim2, false);
}

// ---------------------------------------------------------------- animation events

void Death::ShowAttackBox() {
    // An event arriving after death must not bring the box back.
    if (!isDie) EnemyParts::Show(Part(boxDamage), true);
}

void Death::HideAttackBox() { EnemyParts::Show(Part(boxDamage), false); }

// Frees the enemy for its next decision. Until this event comes, or a jump cancels the swing,
// `Update` starts no other attack.
void Death::EndAttack() {
    isAttacking = false;
    HideAttackBox();
}

void Death::ReplayCurrent() {
    PuppetAnimEnemyDeath* p = puppet();
    if (p && !p->currentAnimation.empty()) p->SetAnimation(p->currentAnimation, p->currentLoop);
}

void Death::ReturnToPool() {
    // A copy already switched off is not handed back a second time.
    if (!gameObject().activeSelf()) return;
    EnemyParts::Show(marker_.Get(), true);
    SetCollidersEnabled(true);
    HideAttackBox();
    vitals_.ResetBar();
    GameUtil::ObjectPoolDespawn(CombatNames::Pools::EnemyPool, gameObject());
}

// ---------------------------------------------------------------- damage, freezing, death

void Death::TakeDamage(int amount) {
    // A hit can arrive before the first `Update` of a reused copy; without the refill it would
    // meet the health left from its last life.
    if (needHealth_) SetHPFollowPercent();
    if (isDie || !vitals_.Alive()) return;
    if (vitals_.Hurt(amount) == EnemyHealth::Hit::Killed) Die();
}

void Death::TakeFreezing(float) {
    if (isDie) return;
    if (PuppetAnimEnemyDeath* p = puppet()) p->ActiveFreezing();
    // Its freeze always lasts the same, whatever the skill asks.
    vitals_.Freeze(kFreezeSeconds);
}

void Death::DisableFreezing() {
    vitals_.Thaw();
    if (PuppetAnimEnemyDeath* p = puppet()) p->DisableFreezing();
}

void Death::Die() {
    // Both a killing hit and a data change lead here, so the guard lets one life end only once.
    if (isDie || !gameObject().activeInHierarchy()) return;
    EnemyParts::Show(marker_.Get(), false);
    SetCollidersEnabled(false);
    HideAttackBox();
    vitals_.CountForWay();
    isDie = true;
    isAttacking = false;
    // Played once without looping. The body stays in the scene until `ReturnToPool`.
    if (PuppetAnimEnemyDeath* p = puppet()) p->SetAnimation(p->dieAnim, false);
    vitals_.ShowBar(false);
    // The auto-aim must not keep firing at a body that no longer takes hits.
    vitals_.ReleaseAim();
    vitals_.PlayDeathSound();
}

}  // namespace sv
