/*
 * Runs a cycle of cruise, swoop and turn that Update steps each frame from two flags. checkPlayer
 * marks a pass whose swoop is spent, while isAttack takes the position away from Move and gives it
 * to a sine curve measured from startPos. Attack starts the curve and schedules SetDefault to end
 * it; SetObj turns the enemy and arms it again. Spawner set-up has to follow OnEnable, since
 * ResetState wipes the wave's health.
 */
#include "enemies/BatEnemy.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/FlyerFacing.h"
#include "enemies/HardLevel.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

void BatEnemy::Reflect(FieldVisitor& v) {
    EnemyFlyGeneral::Reflect(v);
    v.Field("dxfTime", dxfTime);
    v.Field("dySin", dySin);
    v.Field("sinDx", sinDx);
    v.Field("yObj", yObj);
    v.Field("distancePlayer", distancePlayer);
    v.Field("timeReset", timeReset);
    v.Field("distanceRotate", distanceRotate);
    v.Field("speedAttack", speedAttack);
    v.Field("fly", fly);
    v.Field("flydown", flydown);
    v.Field("stPool", stPool);
    v.Field("isAxisY", isAxisY);
}

const MessageTable& BatEnemy::Messages() const {
    // SetDefault is listed because Attack schedules it by that name.
    static const MessageTable table{EnemyFlyGeneral::Messages(),
                                    {Answer<&BatEnemy::TakeDamage>(CombatNames::Messages::TakeDamage),
                                     Answer<&BatEnemy::SetDefault>("SetDefault")}};
    return table;
}

void BatEnemy::Awake() {
    EnemyFlyGeneral::Awake();
    // Attack multiplies dxfTime in place, so the unscaled value is kept here for SetDefault and
    // SetObj to restore.
    dxfStart_ = dxfTime;
}

void BatEnemy::Start() {
    EnemyFlyGeneral::Start();
    // Its first start comes a frame after a spawner set its strength: keep that.
    if (waveFull_ > 0.0f) vitals_.SetFull(waveFull_);
    // A startPos of exactly (0, 0) counts as not set yet; one already given by SetObjSpawn is
    // kept.
    if (startPos.x == 0.0f && startPos.y == 0.0f) startPos = transform().position();
}

void BatEnemy::OnEnable() { ResetState(); }

void BatEnemy::ResetState() {
    // Drops a SetDefault left from the previous life, which would otherwise cut short a swoop in
    // the new one.
    CancelInvoke();
    die = false;
    isTargeting = false;
    checkPlayer = false;
    isAttack = false;
    swoopClock_ = 0.0f;
    dxfTime = dxfStart_;
    dySin = 0.0f;
    waveFull_ = 0.0f;
    FlyerFacing::Face(transform(), true);
    speed = FlyerFacing::Toward(transform(), speed);
    if (healthEnemyStart > 0.0f) vitals_.Refill();
    vitals_.ResetBar();
    PlayAnim(fly);
}

// Overwrites dxfStart_ as well as dxfTime, so later resets return to the spawn speed and not to
// the reflected one. Both startPos and yObj take the spawn point: the first anchors the swoop, the
// second is the height SetObj returns to. Toward takes the transform, so it runs after Face has
// turned it.
void BatEnemy::SetObjSpawn(Vec2 spawnPoint, bool leftPlayer) {
    CancelInvoke("SetDefault");
    checkPlayer = false;
    isAttack = false;
    swoopClock_ = 0.0f;
    dxfStart_ = dxfTime = kSpawnSwoopSpeed;
    dySin = 0.0f;
    transform().SetPosition(spawnPoint);
    startPos = spawnPoint;
    yObj = spawnPoint.y;
    FlyerFacing::Face(transform(), !leftPlayer);
    speed = FlyerFacing::Toward(transform(), speed);
}

void BatEnemy::SetUpFromWave(const WaveOrder& order) {
    SetObjSpawn(transform().position(), order.isLeft);
    // The wave's share multiplies the health already scaled by HardLevel: a percentHP of 0.5 gives
    // half of it. The result stays in waveFull_ so that Start can apply it again.
    waveFull_ = HardLevel::HealthStart(startHealth) * order.percentHP;
    vitals_.SetFull(waveFull_);
}

void BatEnemy::Update() {
    if (die) return;
    GameObject* player = EnemyTargeting::Player(world());
    const Vec2 here = transform().position();
    const bool left = FlyerFacing::FacesLeft(transform());
    if (player) {
        const Vec2 p = player->transform().position();
        const float ahead = left ? here.x - p.x : p.x - here.x;  // negative: the player is behind
        // Testing checkPlayer first limits a pass to one swoop. Until SetObj clears it, the branch
        // below is the one that can run, and it waits for isAttack to end so a turn never
        // interrupts a dive.
        if (!checkPlayer && ahead < distancePlayer) {
            Attack();
        } else if (!isAttack && -ahead > distanceRotate) {
            SetObj();
        }
    }
    if (isAttack) {
        swoopClock_ += time().deltaTime;
        // Here dxfTime is the horizontal speed and also drives the sine. With the spawn speed 1.5
        // and the default speedAttack 1.5 it is 2.25 units a second; with sinDx 1.2 the phase
        // grows by 2.7 a second, so the lowest point comes after about 0.58 s, 1.3 units along,
        // and the starting height after about 1.16 s.
        const float along = swoopClock_ * dxfTime;
        const float x = left ? startPos.x - along : startPos.x + along;
        float y = startPos.y - dySin * std::sin(swoopClock_ * dxfTime * sinDx);
        // Past half a period the sine turns negative and would lift a diving enemy above its
        // starting height; the clamp keeps it level until SetDefault fires.
        if (y > startPos.y) y = startPos.y;
        transform().SetPosition({x, y});
        return;
    }
    Move();
}

void BatEnemy::Attack() {
    GameObject* player = EnemyTargeting::Player(world());
    checkPlayer = true;
    isAttack = true;
    swoopClock_ = 0.0f;
    dxfTime *= speedAttack;
    startPos = transform().position();
    // The dive's depth is the height over the player less kHeadRoom: from 3.0 over a player at 1.0
    // it is 1.8, which bottoms out at 1.2. Without a player it is zero and the swoop stays flat.
    dySin = player ? startPos.y - player->transform().position().y - kHeadRoom : 0.0f;
    PlayAnim(flydown);
    Invoke("SetDefault", timeReset);
}

// Leaves checkPlayer set, so cruising resumes without another swoop until SetObj turns the enemy
// round.
void BatEnemy::SetDefault() {
    isAttack = false;
    dxfTime = dxfStart_;
    dySin = 0.0f;
    PlayAnim(fly);
}

void BatEnemy::SetObj() {
    CancelInvoke("SetDefault");
    checkPlayer = false;
    isAttack = false;
    dxfTime = dxfStart_;
    Vec2 here = transform().position();
    here.y = yObj;
    transform().SetPosition(here);
    // The height is put back to yObj first, so each new pass starts level whatever the last swoop
    // left.
    startPos = here;
    FlyerFacing::Face(transform(), !FlyerFacing::FacesLeft(transform()));
    speed = FlyerFacing::Toward(transform(), speed);
}

void BatEnemy::OnTriggerEnter2D(Collider2D& other) {
    if (die || !other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    world().SendMessage(other.gameObject(), CombatNames::Messages::TakeDamage,
                        MessageArg::Int(HardLevel::DamageStart(damageStart)), true);
}

void BatEnemy::Die() {
    EnemyFlyGeneral::Die();
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Pools::EffectPool, CombatNames::Templates::DeadWorm,
                              transform().position());
    vitals_.ReleaseAim();
    // With stPool unset the object is just switched off and does not go back to the enemy pool.
    if (stPool) {
        GameUtil::ObjectPoolDespawn(CombatNames::Pools::EnemyPool, gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void BatEnemy::PlayAnim(const std::string& name) {
    auto* puppet = gameObject().GetComponentInChildren<PuppetAnimation>(true);
    // Asking for the animation already playing is ignored, which keeps its loop from being
    // restarted.
    if (puppet && !name.empty() && puppet->CurrentAnimation(0) != name) puppet->SetAnimation(0, name, true);
}

}  // namespace sv
