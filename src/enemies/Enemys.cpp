/*
 * Runs the shared life of a pooled enemy. Start loads and scales its numbers once, OnEnable resets
 * the flags for each spawn, and Update hands the frame to the kind's UpdateEnemy unless the game
 * is paused or the enemy is dead or frozen. Fire only sets the gun's pose; the SpawBullet message
 * releases bullets and, at the end of a burst, starts the rest that rearms isFire. Damage goes
 * through vitals_ and ends in Die, whose changes DeSpawEnemy must undo before the copy is used
 * again.
 */
#include "enemies/Enemys.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "core/EventDispatcher.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/SaveDataEnemy.h"
#include "enemies/DamageEnemy.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/HardLevel.h"
#include "enemies/PuppetAnimationEnemy.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/Bullet.h"

namespace sv {
namespace {

constexpr const char* kRestRoutine = "RestAfterBurst";

}  // namespace

void Enemys::Reflect(FieldVisitor& v) {
    v.Field("gravity", gravity);
    v.Field("runSpeed", runSpeed);
    v.Field("groundDamping", groundDamping);
    v.Field("inAirDamping", inAirDamping);
    v.Field("jumpHeight", jumpHeight);
    v.Field("enemyID", enemyID);
    v.Field("nameEnemy", nameEnemy);
    v.Field("health", health);
    v.Field("damage", damage);
    v.Field("damageBullet", damageBullet);
    v.Field("speedBullet", speedBullet);
    v.Field("numberBulletSpaw", numberBulletSpaw);
    v.Field("timeDelayShoot", timeDelayShoot);
    v.Field("fireRate", fireRate);
    v.Field("isActive", isActive);
    v.Field("canMove", canMove);
    v.Field("isFire", isFire);
    v.Field("needPool", needPool);
    v.Field("spawnCoin", spawnCoin);
    v.Field("rateSpawCoin", rateSpawCoin);
    v.Field("percentHP", percentHP);
    v.Field("healthBG", healthBG);
    v.Field("healthBar", healthBar);
    v.Field("objFreezing", objFreezing);
    v.Field("posSpawBullet", posSpawBullet);
    v.Field("effectSpawBullet", effectSpawBullet);
    v.Field("positionObj", positionObj);
    v.Field("damageEnemy", damageEnemy);
    v.Field("bodyCollider", bodyCollider);
}

const MessageTable& Enemys::Messages() const {
    using M = CombatNames::Messages;
    // The table is static, so it is built once and shared by all instances. DisableFreezing
    // answers to the name EnemyHealth defines for thawing, so the two must stay in step.
    static const MessageTable table{
        Answer<&Enemys::TakeDamage>(M::TakeDamage),
        Answer<&Enemys::TakeFreezing>(M::TakeFreezing),
        Answer<&Enemys::SpawBullet>(M::SpawBullet),
        Answer<&Enemys::TargetNow>(M::TargetNow),
        Answer<&Enemys::DisableFreezing>(EnemyHealth::kThawOperation),
    };
    return table;
}

// ---------------------------------------------------------------- set-up

void Enemys::Awake() {
    // The health bar and frost overlay are shown only when they mean something.
    vitals_.ShowBar(false);
    vitals_.Thaw();
    EnemyParts::Show(Part(effectSpawBullet), false);
    if (GameObject* m = Part(positionObj)) marker_ = m->handle();
}

void Enemys::OnEnable() {
    // Each spawn starts like a fresh copy: on its feet, thawed, with its spawner's strength.
    needHealth_ = true;
    needUpdate = true;
    // Not armed until the first landing, so a copy spawned in mid-air simply falls instead of
    // hopping.
    isJump2 = false;
    isJumping = false;
    isVisible = false;
    _velocity = {};
    if (isFreezing) DisableFreezing();
}

void Enemys::Start() {
    // The listener captures a handle rather than the raw pointer, so an event that arrives after
    // this component is gone finds null and does nothing.
    ComponentHandle self = handle();
    destroyEnemyListener_ = EventDispatcher::Instance(world()).RegisterListener(
        EventID::DestroyEnemy,
        [self](Component*, const std::any&) {
            if (auto* me = static_cast<Enemys*>(self.Get())) me->OnDestroyEnemyEvent();
        },
        this);
    // The order matters: LoadData overwrites damage, DamageStart then scales it, and SetBoxDamage
    // copies the scaled value to the contact box. Damage is scaled in place, so running this step
    // twice would compound the difficulty.
    LoadData();
    SetHPFollowPercent();
    damage = HardLevel::DamageStart(damage);
    SetBoxDamage();
    if (GameObject* m = marker_.Get()) m->SetName(gameObject().name());
}

void Enemys::SetUpFromWave(const WaveOrder& order) { percentHP = order.percentHP; }

void Enemys::OnDestroyEnemyEvent() {
    // A copy resting in its pool, and an enemy still waiting for its activation zone, are not
    // part of the way that ended.
    if (!gameObject().activeInHierarchy() || !isActive) return;
    Die();
}

// Copies the first record whose EnemyID matches. With no match, the template's own values stay in
// force.
void Enemys::LoadData() {
    for (const EnemyData& record : SaveDataEnemy::enemyContainer.enemys) {
        if (record.EnemyID != enemyID) continue;
        nameEnemy = record.NameEnemy;
        health = record.HealthEnemy;
        runSpeed = record.SpeedEnemy;
        damage = record.DamageEnemy;
        damageBullet = record.DamageBullet;
        speedBullet = record.SpeedBullet;
        break;
    }
    // Kept apart from health so that each spawn scales from the same base. A base of 100 with
    // percentHP 1.5 passes 150 to vitals_ every time, instead of growing with each reuse.
    baseHealth_ = health;
}

void Enemys::SetHPFollowPercent() {
    needHealth_ = false;
    vitals_.Start(baseHealth_ * percentHP);
}

void Enemys::SetBoxDamage() {
    if (GameObject* box = Part(damageEnemy)) {
        if (auto* d = box->GetComponent<DamageEnemy>()) d->SetDamage(damage);
    }
}

// ---------------------------------------------------------------- parts

GameObject* Enemys::Part(const std::string& path) const { return EnemyParts::Find(gameObject(), path); }

PuppetAnimationEnemy* Enemys::puppet() const { return gameObject().GetComponentInChildren<PuppetAnimationEnemy>(true); }

void Enemys::SetBodyColliderEnabled(bool enabled) {
    // An empty path means the collider sits on the root itself. A path that finds no child changes
    // nothing.
    GameObject* body = bodyCollider.empty() ? &gameObject() : Part(bodyCollider);
    if (!body) return;
    if (auto* c = body->GetComponent<Collider2D>()) c->SetEnabled(enabled);
}

void Enemys::SetFacing(bool left) {
    faceIsLeft = left;
    if (PuppetAnimationEnemy* p = puppet()) p->CheckFlip(left);
}

void Enemys::FacePlayer() {
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    SetFacing(player->transform().position().x < transform().position().x);
}

RaycastHit2D Enemys::ProbeWall(Vec2 probe, LayerMask mask) const {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return {};
    const Vec2 at = transform().position();
    // Only the size of probe.x counts; the facing gives the sign. From (3, 1) with probe (0.6,
    // 0.5) and facing left, the line runs from (3, 1.5) to (2.4, 1.5).
    const float ahead = faceIsLeft ? -std::abs(probe.x) : std::abs(probe.x);
    return physics->Linecast({at.x, at.y + probe.y}, {at.x + ahead, at.y + probe.y}, mask, QueryTriggers::Include);
}

// ---------------------------------------------------------------- every frame

void Enemys::Update() {
    // Start does not run again for a copy taken back from the pool, so its health is set here,
    // after the spawner has had time to write percentHP.
    if (needHealth_) SetHPFollowPercent();
    if (GameContext::isPause || isDie || isFreezing) return;
    UpdateEnemy();
}

void Enemys::UpdateCharacter() {
    if (!canMove) return;
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    PuppetAnimationEnemy* p = puppet();
    // needUpdate marks that a landing is still to be handled, so the ground branch runs once per
    // landing and does not restart the run animation each frame. That branch also arms isJump2,
    // which the first airborne frame uses up to replace the vertical speed with the hop.
    if (!EnemyMotion::Grounded(gameObject())) {
        isJumping = true;
        needUpdate = true;
        // Every take-off, a jump or a step off a ledge, becomes the same low hop.
        if (isJump2) {
            _velocity.y = EnemyMotion::HopSpeed(jumpHeight, gravity);
            isJump2 = false;
        }
        if (p) p->SetAnimation(_velocity.y > 0.0f ? p->jumpUpAnimation : p->jumpDownAnimation);
    } else if (needUpdate) {
        needUpdate = false;
        isJumping = false;
        _velocity.y = 0.0f;
        if (p) p->SetAnimation(p->runAnimation);
        isJump2 = true;
    }
    // Called before the step, so a jump started here already moves the body in this frame.
    CheckJump();
    EnemyMotion::Step(gameObject(), _velocity, normalizedHorizontalSpeed * runSpeed, gravity, groundDamping,
                      inAirDamping, dt);
}

void Enemys::CheckJump() {}

void Enemys::Jump() {
    if (!EnemyMotion::Grounded(gameObject())) return;
    _velocity.y = EnemyMotion::JumpSpeed(jumpHeight, gravity);
}

// ---------------------------------------------------------------- contacts and sight

void Enemys::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag(CombatNames::Tags::ActiveEnemy)) {
        if (!isDie) isActive = true;
    } else if (o.CompareTag(CombatNames::Tags::Abyss)) {
        // Die does not look at isActive, so the abyss also kills an enemy that has not been woken
        // yet.
        Die();
    }
}

void Enemys::OnBecameVisible() { isVisible = true; }

void Enemys::OnBecameInvisible() {
    isVisible = false;
    // Only the current target asks the player to search again; other enemies leaving the screen do
    // not disturb the aim.
    if (isTargeting) {
        isTargeting = false;
        SendMesengerToPlayer();
    }
}

void Enemys::TargetNow() {
    isTargeting = true;
    // Off screen: the auto-aim must not keep a target the player cannot see.
    if (!isVisible) {
        isTargeting = false;
        SendMesengerToPlayer();
    }
}

void Enemys::SendMesengerToPlayer() { EnemyTargeting::ReleaseTarget(world()); }

// ---------------------------------------------------------------- damage and freezing

void Enemys::TakeDamage(int amount) {
    // A hit can land before the first Update of a new spawn. Without this, it would count against
    // the old health and the later set-up would wipe it out.
    if (needHealth_) SetHPFollowPercent();
    if (!isActive || isDie || !vitals_.Alive()) return;
    if (PuppetAnimationEnemy* p = puppet()) p->SetAnimation(p->hurtAnimation);
    if (vitals_.Hurt(amount) == EnemyHealth::Hit::Killed) Die();
}

void Enemys::TakeFreezing(float seconds) {
    if (isDie) return;
    if (PuppetAnimationEnemy* p = puppet()) p->ActiveFreezing();
    vitals_.Freeze(seconds);
}

void Enemys::DisableFreezing() {
    vitals_.Thaw();
    if (PuppetAnimationEnemy* p = puppet()) p->DisableFreezing();
}

// ---------------------------------------------------------------- burst fire

void Enemys::Fire() {
    const double now = time().time;
    // The interval must be fully past: with fireRate 0.3, a shot at 10.0 blocks further ones up to
    // and including 10.3.
    if (now <= nextFire) return;
    nextFire = now + fireRate;
    SetFireAnimationFollowAngle(angle);
}

void Enemys::SetFireAnimationFollowAngle(float) {}
void Enemys::SetIdleFireAnimationFollowAngle(float) {}

void Enemys::SpawBullet() {
    if (isDie) return;
    ++countSpawBullet;
    EnemyParts::Show(Part(effectSpawBullet), true);
    GameObject* origin = Part(posSpawBullet);
    // Without a muzzle part, the bullet starts at the root with no rotation.
    const Vec2 at = origin ? origin->transform().position() : transform().position();
    const float rotation = origin ? origin->transform().rotation() : 0.0f;
    if (GameObject* bullet = GameUtil::objectPoolSpawnBulletEnemy(world(), CombatNames::Templates::BulletEnemyNormal,
                                                                   at, rotation)) {
        CheckMoveBullet(*bullet);
    }
    // With numberBulletSpaw 3, the first two bullets return here. The third hides the flash,
    // clears isFire, resets the count and starts the rest.
    if (countSpawBullet < numberBulletSpaw) return;
    EnemyParts::Show(Part(effectSpawBullet), false);
    isFire = false;
    countSpawBullet = 0;
    StartRoutine(kRestRoutine, RestAfterBurst());
}

// With the defaults, the gun drops to its idle aim after 0.5 seconds and may fire again 2 seconds
// later. isFire is set before FireComplete, so an override sees the gun ready and can still change
// that.
Routine Enemys::RestAfterBurst() {
    co_await WaitSeconds(kRestBeforeIdleAim);
    SetIdleFireAnimationFollowAngle(angle);
    co_await WaitSeconds(timeDelayShoot);
    isFire = true;
    FireComplete();
}

void Enemys::FireComplete() {}

void Enemys::CheckMoveBullet(GameObject& bullet) {
    auto* b = bullet.GetComponent<Bullet>();
    if (!b) return;
    b->SetFlipBullet(faceIsLeft);
    // Scales from the enemy's unscaled fields into the bullet, so the difficulty applies once per
    // bullet however many are fired.
    b->damage = HardLevel::DamageStart(damageBullet);
    b->speedMove = HardLevel::SpeedStart(speedBullet);
}

// ---------------------------------------------------------------- death

void Enemys::SetKillAchievement() { vitals_.CountKill(); }

void Enemys::DisableBoxDame() { EnemyParts::Show(Part(damageEnemy), false); }

void Enemys::EnableBoxDame() { EnemyParts::Show(Part(damageEnemy), true); }

void Enemys::Die() {
    // Several causes can call this, such as damage, the abyss or the end of a way. The check keeps
    // the reports, the coin and the blast to one per life, and ignores copies resting in the pool.
    if (isDie || !gameObject().activeInHierarchy()) return;
    vitals_.CountForWay();
    // A rest left running would set isFire and call FireComplete on a dead enemy.
    StopRoutine(kRestRoutine);
    isTargeting = false;
    SendMesengerToPlayer();
    EnemyParts::Show(marker_.Get(), false);
    SetBodyColliderEnabled(false);
    DisableBoxDame();
    EnemyParts::Show(Part(effectSpawBullet), false);
    countSpawBullet = 0;
    isActive = false;
    SetKillAchievement();
    isDie = true;

    SpawCoin();
    if (PuppetAnimationEnemy* p = puppet()) p->SetAnimation(p->dieAnimation, false);
    const Vec2 at = transform().position();
    if (GameObject* blast = GameUtil::objectPoolSpawn(world(), CombatNames::Templates::Explosion1,
                                                      {at.x, at.y + kBlastLift})) {
        blast->transform().SetLocalScale({kBlastScale, kBlastScale});
    }
    vitals_.ShowBar(false);
    vitals_.PlayDeathSound();
}

void Enemys::SpawCoin() {
    if (!spawnCoin) return;
    // rateSpawCoin is a percentage. At 50, a roll of 0.3 gives 30 and drops a coin, while 0.5
    // gives 50 and does not.
    if (Random::Active().Value() * 100.0f >= rateSpawCoin) return;
    const Vec2 at = transform().position();
    EnemyCoinDrop::Spawn(world(), CombatNames::Templates::CoinCenter, {at.x, at.y + kCoinLift});
}

void Enemys::DeSpawEnemy() {
    // A copy that is already switched off is not handed to the pool a second time.
    if (!gameObject().activeSelf()) return;
    // Restores the contact box, hit box and marker that Die turned off, and clears isDie. OnEnable
    // does not reset these, so a copy returned without this step would come back dead and unable
    // to be hit.
    EnableBoxDame();
    isDie = false;
    SetBodyColliderEnabled(true);
    EnemyParts::Show(marker_.Get(), true);
    if (PuppetAnimationEnemy* p = puppet()) p->SetAnimation(p->runAnimation);
    vitals_.ResetBar();
    isFire = true;
    vitals_.Refill();
    // Comes last, because after this the object belongs to the pool or is on its way to being
    // destroyed.
    if (needPool) GameUtil::ObjectPoolDespawn(CombatNames::Pools::EnemyPool, gameObject());
    else world().Destroy(gameObject());
}

}  // namespace sv
