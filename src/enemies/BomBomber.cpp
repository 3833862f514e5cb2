#include "enemies/BomBomber.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/KindSteps.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void BomBomber::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("bomMove", bomMove);
    v.Field("speedMove", speedMove);
    v.Field("direction", direction);
}

bool BomBomber::PlanArc(Vec2 start, Vec2 target, Arc& arc) {
    const float rise = std::sqrt(2.0f * kApexHeight * kGravity);
    // Below zero the target is above the apex; the bomb then comes down from the apex at once.
    const float fall = std::max(0.0f, 2.0f * (kApexHeight + start.y - target.y) / kGravity);
    const float time = rise / kGravity + std::sqrt(fall);
    if (!std::isfinite(time) || time <= 0.0f) return false;
    const float vx = (target.x - start.x) / time;
    if (!std::isfinite(vx)) return false;
    arc = {{vx, rise}, time};
    return true;
}

void BomBomber::OnEnable() {
    flying_ = false;
    elapsed_ = 0.0f;
}

bool BomBomber::Throw(Vec2 target) {
    start_ = transform().position();
    if (!PlanArc(start_, target, arc_)) {
        PutAway();
        return false;
    }
    elapsed_ = 0.0f;
    flying_ = true;
    return true;
}

void BomBomber::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    if (bomMove) {
        transform().Translate(direction * (speedMove * dt));
        return;
    }
    if (!flying_) return;
    elapsed_ += dt;
    if (elapsed_ > arc_.flightTime + kSecondsPastLanding) {
        // Thrown over a pit it would fall for ever; it goes back instead of piling up.
        PutAway();
        return;
    }
    const float t = elapsed_;
    transform().SetPosition(start_ + Vec2{arc_.velocity.x * t, arc_.velocity.y * t - 0.5f * kGravity * t * t});
}

void BomBomber::OnTriggerEnter2D(Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    GameObject& hit = other.gameObject();
    using Tags = CombatNames::Tags;
    // A thrown bomb bursts on the ground; a rolling one at the ledge or hop marker ahead.
    const bool stop = bomMove && (hit.CompareTag(Tags::CanJump) || hit.CompareTag(Tags::CanotJump));
    if (KindSteps::ShotMeets(world(), hit, damage, !bomMove) || stop) Explode();
}

void BomBomber::Explode() {
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion1, transform().position());
    PutAway();
}

void BomBomber::PutAway() {
    flying_ = false;
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawn(gameObject());
}

}  // namespace sv
