/*
 * Flies the sine path with a gun that eases round to the player, and fires on a repeating call
 * that runs only while the flyer is visible. It is reused through a pool: OnEnable wipes the last
 * life, SetObj or SetUpFromWave places it, and Die returns it. `fTime` and `firstPos` are
 * restarted together at each placement and turn.
 */
#include "enemies/FlyShooterRocket.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/FlyerFacing.h"
#include "enemies/HardLevel.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void FlyShooterRocket::Reflect(FieldVisitor& v) {
    FlyFrameGeneral::Reflect(v);
    v.Field("timeRate", timeRate);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("gun", gun);
    v.Field("posBullet", posBullet);
    v.Field("gun1", gun1);
    v.Field("gun2", gun2);
}

const MessageTable& FlyShooterRocket::Messages() const {
    static const MessageTable table{FlyFrameGeneral::Messages(), {Answer<&FlyShooterRocket::Shot>("Shot")}};
    return table;
}

void FlyShooterRocket::Start() {
    FlyFrameGeneral::Start();
    // The base Start fills health from `startHealth`, which would replace a wave's value set
    // earlier, so that value is put back.
    if (waveFull_ > 0.0f) vitals_.SetFull(waveFull_);
}

void FlyShooterRocket::OnEnable() {
    die = false;
    isFiring = false;
    isTargeting = false;
    fTime = 0.0f;
    // A wave's set-up has to come after enabling, or its health would be forgotten here.
    waveFull_ = 0.0f;
    FlyerFacing::Face(transform(), true);
    if (GameObject* g = EnemyParts::Find(gameObject(), gun)) g->transform().SetLocalRotation(0.0f);
    // Before the first Start there is no full health to refill to.
    if (healthEnemyStart > 0.0f) vitals_.Refill();
    vitals_.ResetBar();
}

void FlyShooterRocket::SetObj(Vec2 spawnPoint, bool leftPlayer) {
    CancelInvoke("Shot");
    isFiring = false;
    transform().SetPosition(spawnPoint);
    firstPos = spawnPoint;
    yObj = spawnPoint.y;
    fTime = 0.0f;
    FlyerFacing::Face(transform(), !leftPlayer);
}

void FlyShooterRocket::SetUpFromWave(const WaveOrder& order) {
    SetObj(transform().position(), order.isLeft);
    // `percentHP` multiplies directly, with no division by 100: a HealthStart result of 10 and a
    // factor of 1.5 give 15.
    waveFull_ = HardLevel::HealthStart(startHealth) * order.percentHP;
    vitals_.SetFull(waveFull_);
}

float FlyShooterRocket::GunAngle(Vec2 gun, Vec2 player, bool barrelLeft) {
    // Swapping the ends turns the angle by 180 degrees to suit a barrel drawn pointing left: a
    // player level with the gun on its left needs a turn of 0.
    return barrelLeft ? GameUtil::AngleInDeg(player, gun) : GameUtil::AngleInDeg(gun, player);
}

void FlyShooterRocket::Update() {
    if (die) return;
    MoveSin();
    GameObject* g = EnemyParts::Find(gameObject(), gun);
    GameObject* player = EnemyTargeting::Player(world());
    if (!g || !player) return;
    const bool left = FlyerFacing::FacesLeft(transform());
    g->transform().SetLocalScale(left ? gun1 : gun2);
    // Read after the gun's own mirror is set, because the world scale combines it with the body's.
    const bool barrelLeft = g->transform().lossyScale().x > 0.0f;
    const float wanted = GunAngle(g->transform().position(), player->transform().position(), barrelLeft);
    const float now = g->transform().localRotation();
    // Closes a share of the remaining angle each frame: at 0.02 s and `rotateSpeed` 6 the share is
    // 0.12, so a 90 degree gap shrinks by 10.8. The clamp keeps a long frame from swinging past
    // the target.
    const float step = std::clamp(time().deltaTime * rotateSpeed, 0.0f, 1.0f);
    g->transform().SetLocalRotation(now + GameUtil::DeltaAngle(now, wanted) * step);
}

void FlyShooterRocket::Shot() {
    if (die) return;
    GameObject* g = EnemyParts::Find(gameObject(), gun);
    GameObject* muzzle = EnemyParts::Find(gameObject(), posBullet);
    if (!g || !muzzle) return;
    // Down the barrel, whichever way the body is mirrored.
    const Vec2 at = muzzle->transform().position();
    const float heading = GameUtil::AngleInDeg(g->transform().position(), at);
    GameUtil::ObjectPoolSpawnBulletEnemy(world(), CombatNames::Templates::BulletFlyShooter, at, heading);
}

void FlyShooterRocket::OnBecameVisible() {
    // `isFiring` prevents a second repeating call, which would double the rate of fire. The first
    // shot comes `timeRate` seconds after this.
    if (die || isFiring) return;
    isFiring = true;
    InvokeRepeating("Shot", timeRate, timeRate);
}

void FlyShooterRocket::OnBecameInvisible() {
    if (die) return;
    CancelInvoke("Shot");
    isFiring = false;
    TurnBack();
}

void FlyShooterRocket::TurnBack() {
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    const bool left = FlyerFacing::FacesLeft(transform());
    const float x = transform().position().x, px = player->transform().position().x;
    if (left ? x >= px : x <= px) return;  // not past the player yet
    // Flipping alone would make the flyer jump, as MoveSin measures from the old start: from x 10
    // and 14 units along it is at -4, but facing right it would land at 24. Restarting here, at
    // the original height, avoids that.
    fTime = 0.0f;
    firstPos = {x, yObj};
    transform().SetPosition(firstPos);
    FlyerFacing::Face(transform(), !left);
}

void FlyShooterRocket::Die() {
    // The base goes first, because coins and explosion spawn at this position; returning to the
    // pool comes last.
    FlyFrameGeneral::Die();
    CancelInvoke("Shot");
    isFiring = false;
    GameUtil::ObjectPoolDespawn(CombatNames::Pools::EnemyPool, gameObject());
}

}  // namespace sv
