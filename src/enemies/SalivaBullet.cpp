/*
 * Flies spit in one of two ways and bursts it on contact. A thrown spit gets its force from SetObj
 * and is pushed through the rigid body when it becomes visible, so SetObj has to come before that;
 * with `stBelow` set, Update moves the transform itself. FixedUpdate limits the flight time of
 * both, and Burst deactivates the spit and takes the effects from the pools.
 */
#include "enemies/SalivaBullet.h"

#include "core/CombatNames.h"
#include "enemies/KindSteps.h"
#include "enemies/PoolSavila.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {

void SalivaBullet::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("xForce", xForce);
    v.Field("yForce", yForce);
    v.Field("minX", minX);
    v.Field("maxX", maxX);
    v.Field("minY", minY);
    v.Field("maxY", maxY);
    v.Field("graBullet", graBullet);
    v.Field("numberBulletMini", numberBulletMini);
    v.Field("minieffect", minieffect);
    v.Field("stBelow", stBelow);
    v.Field("speed", speed);
    v.Field("direction", direction);
}

void SalivaBullet::Awake() {
    if (auto* b = gameObject().GetComponent<Rigidbody2D>()) body_ = Ref<Rigidbody2D>(b->handle());
}

void SalivaBullet::OnEnable() {
    // Clears what the last flight left behind, as the object is reused. The force fields keep
    // their values until SetObj rolls new ones.
    pushed_ = false;
    flown_ = 0.0f;
    fall_ = 0.0f;
    if (Rigidbody2D* b = body_.Get()) {
        b->SetVelocity({});
        b->SetAngularVelocity(0.0f);
    }
}

void SalivaBullet::SetObj(float minXPush, float maxXPush, float minYPush, float maxYPush) {
    xForce = Random::Active().Range(minXPush, maxXPush);
    yForce = Random::Active().Range(minYPush, maxYPush);
    if (Rigidbody2D* b = body_.Get()) b->SetGravityScale(graBullet);
}

void SalivaBullet::OnBecameVisible() {
    if (!stBelow && !pushed_) Push();
}

void SalivaBullet::Push() {
    pushed_ = true;
    Rigidbody2D* b = body_.Get();
    if (!b) return;
    // Drops any fall gathered before the spit came into view, so the arc depends on the force
    // alone.
    b->SetVelocity({});
    b->AddForce({xForce, yForce});
}

void SalivaBullet::Update() {
    if (!stBelow) return;
    // With `graBullet` at 0.2 the fall speed grows by 9.81 * 0.2 = 1.962 units per second every
    // second. A negative `speed` reverses the sideways drift.
    fall_ += kWorldGravity * graBullet * time().deltaTime;
    transform().Translate((direction * speed + Vec2{0.0f, -fall_}) * time().deltaTime);
}

void SalivaBullet::FixedUpdate() {
    // Spit that lands nowhere (over a pit) is put back rather than falling for ever.
    flown_ += time().fixedDeltaTime;
    // The flight ends here without Burst, so no splash and no mini spits appear.
    if (flown_ > kMaxFlightSeconds) gameObject().SetActive(false);
}

void SalivaBullet::OnTriggerEnter2D(Collider2D& other) {
    // After a burst the spit is inactive, so a second contact reported in the same step is
    // ignored.
    if (!gameObject().activeInHierarchy()) return;
    if (KindSteps::ShotMeets(world(), other.gameObject(), damage)) Burst();
}

void SalivaBullet::Burst() {
    const Vec2 at = transform().position();
    gameObject().SetActive(false);
    PoolSavila* pools = PoolSavila::Of(world());
    if (!pools) return;
    // Mini spits stop here, which keeps them from spawning further spits in turn.
    if (minieffect) {
        pools->Take(pools->salivaEffectMini, at);
        return;
    }
    pools->Take(pools->salivaEffect, at);
    for (int i = 0; i < numberBulletMini; ++i) {
        GameObject* mini = pools->Take(pools->salivaBulletMini, at);
        // Each mini spit rolls its own force, by default x from -60 to 60 and y from 120 to 160.
        // When the pool gives nothing, that one is skipped.
        if (auto* spit = mini ? mini->GetComponent<SalivaBullet>() : nullptr) spit->SetObj(minX, maxX, minY, maxY);
    }
}

}  // namespace sv
