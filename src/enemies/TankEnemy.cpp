/*
 * Runs a tank as two states, driving and in place, chosen each frame by comparing its x with a
 * stop line tied to the screen edge. Once in place it turns toward the player and plays the shot
 * animation on a timer. The rest hangs on animation events bound in Awake: they fire the shell,
 * return to idle, set off the blast and switch the object off. Enabling the object resets this
 * state, so one tank can be used again.
 */
#include "enemies/TankEnemy.h"

#include <set>
#include <vector>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "core/LevelCamera.h"
#include "core/ScreenEdges.h"
#include "enemies/BulletTowerBoss.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "enemies/PoolTowerBullet.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"
#include "player/ProjectileCombat.h"

namespace sv {

void TankEnemy::Reflect(FieldVisitor& v) {
    EnemyGeneral::Reflect(v);
    v.Field("xMove", xMove);
    v.Field("xDirection", xDirection);
    v.Field("timeRate", timeRate);
    v.Field("rangeTakeDamage", rangeTakeDamage);
    v.Field("damage", damage);
    ProjectileCombat::ReflectMask(v, "layerEnemy", layerEnemy);
    v.Field("posbullet", posbullet);
    v.Field("expDie", expDie);
    v.Field("shotPuppet", shotPuppet);
    v.Field("shot", shot);
    v.Field("endShot", endShot);
    v.Field("startdieEvent", startdieEvent);
}

const MessageTable& TankEnemy::Messages() const {
    // Built once, on the first call, from the base class's messages plus TakeDamage.
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&TankEnemy::TakeDamage>(CombatNames::Messages::TakeDamage)}};
    return table;
}

void TankEnemy::Awake() {
    EnemyGeneral::Awake();
    vitals().flashOnHit = true;
    KindSteps::OnEvent(*this, shot, &TankEnemy::Shot);
    KindSteps::OnEvent(*this, endShot, &TankEnemy::EndShot);
    KindSteps::OnEvent(*this, startdieEvent, &TankEnemy::StartDieEvent);
    KindSteps::OnEvent(*this, enddie, &TankEnemy::EndDie);
}

void TankEnemy::OnEnable() { ResetKind(); }

void TankEnemy::OnDisable() { CancelInvoke(); }

void TankEnemy::SetUpFromWave(const WaveOrder& order) { SetStart(order.isLeft); }

void TankEnemy::SetStart(bool isLeft) { SetDirStart(isLeft); }

// A tank facing left came in from the right, so its line is measured from the right edge: with
// that edge at 10 and `xMove` 1 it stops at 9. Without screen edges the line comes from the
// camera's centre and half width; `x` is left untouched when that fails too.
bool TankEnemy::StopLine(float& x) const {
    const bool left = FacingLeft();
    float leftEdge = 0.0f, rightEdge = 0.0f;
    if (world().services().Get<ScreenEdges>().EdgesX(leftEdge, rightEdge)) {
        x = left ? rightEdge - xMove : leftEdge + xMove;
        return true;
    }
    float centre = 0.0f;
    if (!EnemyTargeting::CameraX(world(), centre)) return false;
    const float half = EnemyTargeting::CameraHalfWidth(world());
    x = left ? centre + half - xMove : centre - half + xMove;
    return true;
}

void TankEnemy::Update() {
    if (die) return;
    UpdateCharacter();
    float stopX = 0.0f;
    const float at = transform().position().x;
    const bool hasLine = StopLine(stopX);
    // With no line to reach, the tank counts as arrived and fights from where it stands.
    const bool passed = !hasLine || (FacingLeft() ? at <= stopX : at >= stopX);
    // The line moves with the camera, so a tank left behind drives on to stay in the fight.
    if (!passed) {
        inPlace = false;
        Move();
        return;
    }
    if (!inPlace) {
        inPlace = true;
        // The timer restarts on each arrival, so the first shot comes a full `timeRate` after the
        // tank stops.
        sinceShot_ = 0.0f;
        SetIdlePuppet();
    }
    if (GameObject* player = EnemyTargeting::Player(world())) {
        // Positive when the player is at the tank's back. Facing left at x 5, a player at 6.5
        // gives 1.5 and turns it, while one at 5.5 gives 0.5 and does not; the margin keeps it
        // from flipping back and forth when the two overlap.
        const float behind = FacingLeft() ? player->transform().position().x - at : at - player->transform().position().x;
        if (behind > xDirection) {
            ChangeLocalScale();
            SetSpeed();
        }
    }
    sinceShot_ += time().deltaTime;
    if (sinceShot_ >= timeRate) {
        sinceShot_ = 0.0f;
        // Only the animation starts here; the shell leaves when its `shot` event reaches Shot.
        KindSteps::Play(gameObject(), shotPuppet, false);
    }
}

void TankEnemy::Shot() {
    if (die) return;
    PoolTowerBullet* pools = PoolTowerBullet::Instance(world());
    if (!pools) return;
    GameObject* point = Part(posbullet);
    const Vec2 from = point ? point->transform().position() : transform().position();
    GameObject* made = pools->Take(pools->bullet, from);
    if (auto* shell = made ? made->GetComponent<BulletTowerBoss>() : nullptr) shell->FireAimed(from.x, FacingLeft());
}

void TankEnemy::EndShot() {
    if (!die) SetIdlePuppet();
}

int TankEnemy::Blast() {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return 0;
    std::vector<Collider2D*> found;
    physics->OverlapCircleAll(transform().position(), rangeTakeDamage, found, layerEnemy);
    // An object with several colliders turns up once for each, so the set keeps it from being hurt
    // twice.
    std::set<const GameObject*> hit;
    using Tags = CombatNames::Tags;
    for (Collider2D* c : found) {
        GameObject& o = c->gameObject();
        // Copies resting in their pools are still found by the query; they are not in the fight.
        if (!o.activeInHierarchy() || !c->enabled() || hit.count(&o) || KindSteps::IsPartOf(o, gameObject())) continue;
        if (o.CompareTag(Tags::Enemy)) {
            world().SendMessage(o, CombatNames::Messages::TakeDamage, MessageArg::Int(damage), false);
        } else if (o.CompareTag(Tags::HealthBoneBoss)) {
            world().SendMessage(o, CombatNames::Messages::TakeDamageBoss, MessageArg::Int(damage), false);
        } else {
            continue;
        }
        hit.insert(&o);
    }
    return static_cast<int>(hit.size());
}

void TankEnemy::StartDieEvent() {
    world().services().Get<LevelCamera>().ShakeExplosion();
    Blast();
    vitals().PlaySound(kBlastSound);
    // The wreck's fireball comes from the shared pool, so a long fight never piles them up.
    if (!expDie.empty()) GameUtil::ObjectPoolSpawn(world(), expDie, transform().position());
}

// Switched off, not destroyed: OnEnable resets the tank when it is next used.
void TankEnemy::EndDie() { gameObject().SetActive(false); }

void TankEnemy::ResetKind() {
    ResetForReuse();
    inPlace = false;
    sinceShot_ = 0.0f;
}

}  // namespace sv
