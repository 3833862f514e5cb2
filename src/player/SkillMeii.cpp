/*
 * Runs a circular damage field that is switched on, strikes whatever stands in it at a steady rate
 * and then goes back to its pool. ActiveBox copies the skill numbers and opens the collider, the
 * trigger callbacks keep listObjTrigger in step with who is inside, and Update strikes that list
 * when nextTime is due. ActiveBox has to come before DestroyEnergyOb, because the despawn delay is
 * the lifeTime it sets.
 */
#include "player/SkillMeii.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/SpriteShape.h"
#include "player/ProjectileCombat.h"

namespace sv {
namespace {
// Game time advances in float frame steps; a tick due "now" must not slip a frame on rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void SkillMeii::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("takeDamageRate", takeDamageRate);
    v.Field("lifeTime", lifeTime);
}

const MessageTable& SkillMeii::Messages() const {
    static const MessageTable table{Answer<&SkillMeii::Despawn>("Despawn")};
    return table;
}

CircleCollider2D* SkillMeii::circle() const { return gameObject().GetComponent<CircleCollider2D>(); }

void SkillMeii::Awake() {
    // Shut until a burst switches it on, so a pool's spare copies hurt nobody.
    if (CircleCollider2D* c = circle()) c->SetEnabled(false);
}

void SkillMeii::ActiveBox() {
    damage = GameContext::DamageSkill;
    lifeTime = GameContext::SkillDuration;
    listObjTrigger.clear();
    istrigger = false;
    nextTime = 0.0;
    if (CircleCollider2D* c = circle()) {
        if (GameContext::SkillRadius > 0.0f) c->SetRadius(GameContext::SkillRadius);
        c->SetEnabled(true);
        // The look covers exactly what the field hurts, its rim where the damage ends.
        if (auto* look = gameObject().GetComponent<SpriteShape>()) {
            const float across = 2.0f * c->radius();
            look->size = {across, across};
        }
    }
}

void SkillMeii::DisActiveBox() {
    listObjTrigger.clear();
    istrigger = false;
    if (CircleCollider2D* c = circle()) c->SetEnabled(false);
}

void SkillMeii::DestroyEnergyOb() {
    // A second call restarts the countdown instead of leaving an earlier one to end the field too
    // soon.
    CancelInvoke("Despawn");
    Invoke("Despawn", lifeTime);
}

void SkillMeii::Despawn() {
    DisActiveBox();
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawn(CombatNames::Pools::ObjectPool, gameObject());
}

void SkillMeii::OnDisable() {
    CancelInvoke();
    listObjTrigger.clear();
    istrigger = false;
}

void SkillMeii::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (!ProjectileCombat::IsDamageable(o)) return;
    ProjectileCombat::AddTarget(listObjTrigger, o);
}

void SkillMeii::OnTriggerStay2D(Collider2D& other) {
    if (ProjectileCombat::IsDamageable(other.gameObject())) istrigger = true;
}

void SkillMeii::OnTriggerExit2D(Collider2D& other) {
    ProjectileCombat::RemoveTarget(listObjTrigger, other.gameObject());
}

void SkillMeii::Update() {
    // Leaving the circle does not clear istrigger, so once a target has stayed inside it is the
    // empty list that stops the strikes.
    if (!istrigger || listObjTrigger.empty()) return;
    const double now = time().time;
    if (now + kTimeSlack < nextTime) return;
    // Counted from now, not from the old due time, so a long frame causes one strike and no
    // catch-up. With a rate of 1, a strike at 5.0 sets 6.0, and a frame at 5.9999995 already
    // counts as due.
    nextTime = now + takeDamageRate;
    ProjectileCombat::DamageEach(listObjTrigger, static_cast<int>(damage), false);
}

}  // namespace sv
