/*
 * Runs a fixed tower whose attacks and death are paced by its animation. Becoming visible starts a
 * repeating message that plays the shot animation, and the events inside that animation release
 * the shells and bombs. Damage goes through the health object; the killing hit stops the repeat,
 * pays out the coins and plays the death animation. That animation's closing event switches the
 * tower off.
 */
#include "enemies/TowerEnemy.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/BoomFlyBoomer.h"
#include "enemies/BulletTowerBoss.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/EnemyParts.h"
#include "enemies/PoolTowerBullet.h"
#include "enemies/StateControl.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

void TowerEnemy::Reflect(FieldVisitor& v) {
    v.Field("timeRate", timeRate);
    v.Field("stBulletFollow", stBulletFollow);
    v.Field("minX", minX);
    v.Field("maxX", maxX);
    v.Field("yBullet", yBullet);
    v.Field("stWinStage", stWinStage);
    v.Field("boudary", boudary);
    v.Field("posbulletTower", posbulletTower);
    v.Field("expDie", expDie);
    v.Field("checkEndWayEnemy", checkEndWayEnemy);
    v.Field("stSpawCoin", stSpawCoin);
    v.Field("numberCoin", numberCoin);
    v.Field("nbPercent", nbPercent);
    v.Field("startHealth", startHealth);
    v.Field("healthBar", healthBar);
    v.Field("parentHealthBar", parentHealthBar);
    v.Field("targetEnemy", targetEnemy);
    v.Field("idlePuppet", idlePuppet);
    v.Field("shotPuppet", shotPuppet);
    v.Field("diePuppet", diePuppet);
    v.Field("shot", shot);
    v.Field("shotBom", shotBom);
    v.Field("endShot", endShot);
    v.Field("endDie", endDie);
}

const MessageTable& TowerEnemy::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{
        Answer<&TowerEnemy::TakeDamage>(M::TakeDamage),
        Answer<&TowerEnemy::TargetNow>(M::TargetNow),
        Answer<&TowerEnemy::PlayShot>("PlayShot"),
    };
    return table;
}

void TowerEnemy::Awake() {
    vitals_.flashOnHit = true;
    vitals_.ShowBar(false);
}

void TowerEnemy::Start() {
    vitals_.Start(startHealth);
    if (PuppetAnimation* puppet = Skeleton()) {
        // The listener is added once, here, and stays for later animations, so OnEvent sees the
        // events of idle, shot and death alike.
        puppet->AddEventListener([this](const std::string& name, const PuppetEvent&) { OnEvent(name); });
        puppet->SetAnimation(0, idlePuppet, true);
    }
}

PuppetAnimation* TowerEnemy::Skeleton() const { return gameObject().GetComponentInChildren<PuppetAnimation>(true); }

// The art faces left at positive x scale; a mirrored tower faces right.
bool TowerEnemy::FacesLeft() const { return transform().localScale().x > 0.0f; }

void TowerEnemy::OnBecameVisible() {
    // A tower can come into view many times; without `started_` each return would add another
    // repeating shot.
    if (started_ || die) return;
    started_ = true;
    InvokeRepeating("PlayShot", 0.0f, timeRate);
}

void TowerEnemy::PlayShot() {
    if (die) return;
    if (PuppetAnimation* puppet = Skeleton()) puppet->SetAnimation(0, shotPuppet, false);
}

// Names are tested in order, so if two of the fields held the same text only the first branch
// would run.
void TowerEnemy::OnEvent(const std::string& name) {
    if (name == shot) {
        ShotShell();
    } else if (name == shotBom) {
        ShotBomb();
    } else if (name == endShot) {
        // A late end-of-shot event must not put idle over the death animation on track 0, or its
        // `endDie` event might never arrive.
        if (!die) {
            if (PuppetAnimation* puppet = Skeleton()) puppet->SetAnimation(0, idlePuppet, true);
        }
    } else if (name == endDie) {
        EndDie();
    }
}

void TowerEnemy::ShotShell() {
    PoolTowerBullet* pools = PoolTowerBullet::Instance(world());
    GameObject* from = EnemyParts::Find(gameObject(), posbulletTower);
    if (!pools || die) return;
    // Without a muzzle part, the shell starts from the tower's own position.
    const Vec2 at = from ? from->transform().position() : transform().position();
    GameObject* copy = pools->Take(pools->bullet, at);
    auto* shell = copy ? copy->GetComponent<BulletTowerBoss>() : nullptr;
    if (!shell) return;
    if (stBulletFollow) {
        shell->FireAimed(at.x, FacesLeft());
    } else {
        shell->FireSpread(minX, maxX, yBullet, FacesLeft());
    }
}

void TowerEnemy::ShotBomb() {
    PoolTowerBullet* pools = PoolTowerBullet::Instance(world());
    GameObject* from = EnemyParts::Find(gameObject(), posbulletTower);
    if (!pools || die) return;
    const Vec2 at = from ? from->transform().position() : transform().position();
    pools->Take(FacesLeft() ? pools->bomtowerLeft : pools->bomtowerRight, at);
}

void TowerEnemy::TakeDamage(int damage) {
    // Hits landing during the death animation are dropped, so Die runs once and its coins and way
    // count are not repeated.
    if (die || !vitals_.Alive()) return;
    vitals_.ShowBar(true);
    if (vitals_.Hurt(damage) == EnemyHealth::Hit::Killed) Die();
}

void TowerEnemy::Die() {
    // Set first, so that shot events still to come find the tower dead and release nothing.
    die = true;
    CancelInvoke("PlayShot");
    // One roll decides the whole payout: with `numberCoin` 3, a success drops three coins and a
    // failure none.
    if (stSpawCoin && EnemyCoinDrop::RollPercent(nbPercent)) {
        for (int i = 0; i < numberCoin; ++i) {
            EnemyCoinDrop::Spawn(world(), CombatNames::Templates::CoinCenter, transform().position());
        }
    }
    vitals_.PlaySound(kDeathSound);
    EnemyParts::Show(EnemyParts::Find(gameObject(), targetEnemy), false);
    vitals_.ShowBar(false);
    if (PuppetAnimation* puppet = Skeleton()) puppet->SetAnimation(0, diePuppet, false);
    // Counted at the killing hit, without waiting for the death animation to finish.
    if (checkEndWayEnemy) vitals_.CountForWay();
    EnemyParts::Show(EnemyParts::Find(gameObject(), boudary), false);
    vitals_.ReleaseAim();
    const Vec2 here = transform().position();
    // The explosion appears above the tower's origin: for a tower at y 2 it is placed at 3.5.
    if (!expDie.empty()) GameUtil::ObjectPoolSpawn(world(), expDie, {here.x, here.y + kExplosionHeight});
}

void TowerEnemy::EndDie() {
    // The level ends only once the death animation has played out. `current` is null when no
    // controller is alive, and MissionComplete ignores repeat calls, so several such towers do no
    // harm.
    if (stWinStage && StateControl::current) StateControl::current->MissionComplete();
    gameObject().SetActive(false);
}

}  // namespace sv
