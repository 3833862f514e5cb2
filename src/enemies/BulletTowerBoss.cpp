/*
 * Holds a shot back until the shell first comes on screen, then applies it as a single push. The
 * two fire calls only record how to push and set `pending_`; `OnBecameVisible` hands over to
 * `Push`, which clears the flag so that coming into view again adds no second push. `OnEnable`
 * wipes what the last use left behind, so a fire call must come after the object is switched on or
 * it is lost. Hitting something and dropping out of view both end with the object switched off.
 */
#include "enemies/BulletTowerBoss.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/HardLevel.h"
#include "enemies/PoolTowerBullet.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {

void BulletTowerBoss::Reflect(FieldVisitor& v) {
    v.Field("xForce", xForce);
    v.Field("yForce", yForce);
    v.Field("round", round);
    v.Field("XminRandom", XminRandom);
    v.Field("XmaxRandom", XmaxRandom);
    v.Field("yRamdom", yRamdom);
    v.Field("damage", damage);
    v.Field("isLeft", isLeft);
    v.Field("stFollowPlayer", stFollowPlayer);
}

void BulletTowerBoss::OnEnable() {
    pending_ = false;
    seen_ = false;
    if (auto* body = gameObject().GetComponent<Rigidbody2D>()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
}

// Example: firing at x 8 and facing left, a player at 3 gives -5, which `Push` turns into a
// sideways force of -160 at the default `xForce`. A player at 10 is behind, so the result is -1. A
// player exactly at the firing point counts as in front and gives 0, a shot straight up.
float BulletTowerBoss::AimFactor(float playerX, float firingX, bool shooterFacesLeft) {
    const float f = playerX - firingX;
    const bool inFront = shooterFacesLeft ? f <= 0.0f : f >= 0.0f;
    if (inFront) return f;
    return shooterFacesLeft ? -1.0f : 1.0f;
}

// Only the firing point is stored; the player's position is read in `Push`, so the aim follows
// where the player is when the shell appears.
void BulletTowerBoss::FireAimed(float firingX, bool shooterFacesLeft) {
    stFollowPlayer = true;
    xPosBullet = firingX;
    xTower = shooterFacesLeft;
    pending_ = true;
}

void BulletTowerBoss::FireSpread(float minForce, float maxForce, float yRandom, bool facesLeft) {
    stFollowPlayer = false;
    XminRandom = minForce;
    XmaxRandom = maxForce;
    yRamdom = yRandom;
    isLeft = facesLeft;
    pending_ = true;
}

void BulletTowerBoss::OnBecameVisible() {
    seen_ = true;
    if (pending_) Push();
}

void BulletTowerBoss::Push() {
    pending_ = false;
    auto* body = gameObject().GetComponent<Rigidbody2D>();
    if (!body) return;
    // Drops any speed gathered while waiting, so the push alone sets the flight.
    body->SetVelocity({});
    if (stFollowPlayer) {
        GameObject* player = EnemyTargeting::Player(world());
        // With no player the firing point stands in for it, the factor becomes 0 and the shell
        // goes straight up.
        const float px = player ? player->transform().position().x : xPosBullet;
        const float f = AimFactor(px, xPosBullet, xTower);
        body->AddTorque(round);
        body->AddForce({f * xForce, yForce});
        return;
    }
    // The bounds may come in either order; `isLeft` then mirrors the roll.
    float r = Random::Active().Range(std::min(XminRandom, XmaxRandom), std::max(XminRandom, XmaxRandom));
    if (isLeft) r = -r;
    // The upward force grows with the sideways one: a roll of -100 with `yRamdom` 2 gives (-100,
    // 200), so weak and strong throws leave at the same slope.
    body->AddForce({r, std::fabs(r) * yRamdom});
}

void BulletTowerBoss::OnBecameInvisible() {
    // Without `seen_`, a shell that has not yet been on screen in this use could be switched off
    // before its push.
    if (seen_ && gameObject().activeSelf()) gameObject().SetActive(false);
}

void BulletTowerBoss::Burst(bool hurtPlayer, GameObject* player) {
    if (PoolTowerBullet* pools = PoolTowerBullet::Instance(world())) {
        pools->Take(pools->expbullet, transform().position());
    }
    if (hurtPlayer && player) {
        world().SendMessage(*player, CombatNames::Messages::TakeDamage, MessageArg::Int(HardLevel::DamageStart(damage)),
                            true);
    }
    gameObject().SetActive(false);
}

void BulletTowerBoss::OnTriggerEnter2D(Collider2D& other) {
    // Touching the player and the ground together can report two contacts; the first burst
    // switches the shell off, and this test drops the second.
    if (!gameObject().activeInHierarchy()) return;
    GameObject& hit = other.gameObject();
    if (hit.CompareTag(CombatNames::Tags::HealPlayer)) {
        Burst(true, &hit);
    } else if (hit.CompareTag(CombatNames::Tags::Ground)) {
        Burst(false, nullptr);
    }
}

}  // namespace sv
