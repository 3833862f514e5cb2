/*
 * Runs a shielded thrower through a walk-in, a post and a repeating throw. Becoming visible or
 * receiving a wave order schedules StartWalkIn, which sets walkingIn or inPlace for Update to act
 * on. From there TryThrow starts the animation, its events call Shot and EndShot, and the timed
 * CloseShield ends the cycle. shieldUp links the two halves: it blocks damage from the front and
 * must be up before another throw can start.
 */
#include "enemies/Bomber.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/BomBomber.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void Bomber::Reflect(FieldVisitor& v) {
    EnemyGeneral::Reflect(v);
    v.Field("distance", distance);
    v.Field("timeRate", timeRate);
    v.Field("timeidle", timeidle);
    v.Field("xmove", xmove);
    v.Field("shield", shield);
    v.Field("posBom", posBom);
    v.Field("bom", bom);
    v.Field("notMove", notMove);
    v.Field("shot", shot);
    v.Field("endShot", endShot);
    v.Field("startdie", startdie);
    v.Field("openshield", openshield);
    v.Field("shotPuppet", shotPuppet);
}

const MessageTable& Bomber::Messages() const {
    // StartWalkIn and CloseShield are listed because they are scheduled by name.
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&Bomber::TakeDamage>(CombatNames::Messages::TakeDamage),
                                     Answer<&Bomber::StartWalkIn>("StartWalkIn"),
                                     Answer<&Bomber::CloseShield>("CloseShield")}};
    return table;
}

void Bomber::Awake() {
    EnemyGeneral::Awake();
    vitals().flashOnHit = true;
    KindSteps::OnEvent(*this, shot, &Bomber::Shot);
    KindSteps::OnEvent(*this, endShot, &Bomber::EndShot);
    KindSteps::OnEvent(*this, startdie, &Bomber::StartDie);
    KindSteps::OnEvent(*this, enddie, &Bomber::EndDie);
}

void Bomber::OnEnable() { ResetKind(); }

void Bomber::OnDisable() {
    CancelInvoke();
    // A bomber put away unseen comes back as a fresh one, marker and all.
    if (!visible) ResetKind();
    visible = false;
}

void Bomber::SetUpFromWave(const WaveOrder& order) {
    EnemyGeneral::SetUpFromWave(order);
    // The order overrides the reflected notMove; StartWalkIn reads it after the delay.
    notMove = !order.canMove;
    SetActiveBomber();
}

void Bomber::SetActiveBomber() {
    // A wave order and becoming visible can both ask for the walk-in; cancelling first leaves a
    // single one pending, timed from the latest request.
    CancelInvoke("StartWalkIn");
    Invoke("StartWalkIn", kActivateDelay);
}

void Bomber::StartWalkIn() {
    if (die) return;
    SetDir();
    SetSpeed();
    // The facing must be settled by SetDir before the stop is worked out: from x 10 facing left
    // with xmove 2 it is 8. With notMove the walk is skipped and the post is taken where it
    // stands.
    stopX_ = transform().position().x + (FacingLeft() ? -xmove : xmove);
    walkingIn = !notMove;
    inPlace = notMove;
}

void Bomber::OnBecameVisible() {
    visible = true;
    if (!die) SetActiveBomber();
}

void Bomber::OnBecameInvisible() {
    EnemyGeneral::OnBecameInvisible();
    visible = false;
}

void Bomber::Update() {
    if (die) return;
    if (walkingIn) {
        Move();
        const float x = transform().position().x;
        // Compares past the stop and not equal to it, since a frame's step can jump over the exact
        // value.
        if (FacingLeft() ? x <= stopX_ : x >= stopX_) {
            walkingIn = false;
            inPlace = true;
            SetIdlePuppet();
        }
    } else if (inPlace) {
        SetDir();
        SetSpeed();
        GameObject* player = EnemyTargeting::Player(world());
        const bool near = player && std::abs(player->transform().position().x - transform().position().x) <= distance;
        // During a throw isShot keeps it in this branch, where TryThrow returns at once, so it
        // stands still even if the player walks out of range.
        if (near || isShot) TryThrow();
        else if (!notMove) SetMove();
    }
    UpdateCharacter();
}

void Bomber::TryThrow() {
    // Besides the timeRate gap between throw starts, a new throw waits for CloseShield once Shot
    // has lowered the shield.
    if (isShot || !shieldUp) return;
    const double now = time().time;
    if (now - lastThrow_ < timeRate) return;
    lastThrow_ = now;
    isShot = true;
    // The shield's collider goes off as the animation starts, but shieldUp stays true until Shot,
    // so HitLands still blocks frontal hits in between.
    KindSteps::SetColliderOf(Part(shield), false);
    KindSteps::Play(gameObject(), shotPuppet, false);
}

void Bomber::Shot() {
    // A throw from off screen would land on a player who cannot see it coming.
    if (!visible || die) return;
    shieldUp = false;
    GameObject* player = EnemyTargeting::Player(world());
    GameObject* point = Part(posBom);
    const Vec2 from = point ? point->transform().position() : transform().position();
    if (!player) return;
    BomBomber::Arc arc{};
    // The arc is tried before a bomb is taken from the pool, so an impossible throw uses none.
    // Between equal heights the flight lasts about 1.56 s.
    if (!BomBomber::PlanArc(from, player->transform().position(), arc)) return;
    GameObject* made = GameUtil::objectPoolSpawnBulletEnemy(world(), bom, from);
    if (auto* b = made ? made->GetComponent<BomBomber>() : nullptr) b->Throw(player->transform().position());
}

void Bomber::EndShot() {
    isShot = false;
    KindSteps::Play(gameObject(), openshield, false);
    // Restarts the wait, so an earlier timer cannot raise the shield too soon.
    CancelInvoke("CloseShield");
    Invoke("CloseShield", timeidle);
}

void Bomber::CloseShield() {
    shieldUp = true;
    SetIdlePuppet();
    KindSteps::SetColliderOf(Part(shield), true);
}

// With the shield up, a hit below kShieldPiercing counts only from behind, judged by where the
// player stands and not by the shot. Facing left with the player on the right it lands; with the
// player on the left it is blocked. With no player it is blocked as well.
bool Bomber::HitLands(int damage) const {
    if (damage >= kShieldPiercing || !shieldUp) return true;
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return false;
    const bool playerLeft = player->transform().position().x < transform().position().x;
    return playerLeft != FacingLeft();
}

void Bomber::TakeDamage(int damage) {
    if (HitLands(damage)) {
        SetHealthBar(damage);
        return;
    }
    // A blocked hit costs no health and is answered by the shield's sound.
    if (!die) vitals().PlaySound(kShieldSound);
}

void Bomber::StartDie() { KindSteps::DeathBlast(world(), transform().position()); }

void Bomber::EndDie() { KindSteps::BackToEnemyPool(gameObject()); }

void Bomber::ResetKind() {
    ResetForReuse();
    isShot = false;
    walkingIn = false;
    inPlace = false;
    shieldUp = true;
    // Far enough in the past that the first throw does not wait for timeRate.
    lastThrow_ = -1.0e9;
    KindSteps::SetColliderOf(Part(shield), true);
}

}  // namespace sv
