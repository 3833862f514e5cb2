/*
 * Hurts the enemies inside a polygon at a fixed rate. The trigger callbacks maintain the target
 * list, and Update strikes it through ProjectileCombat once a stay callback has set istrigger.
 */
#include "player/Skill2Meii.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/PolygonCollider2D.h"
#include "player/ProjectileCombat.h"

namespace sv {
namespace {
// Absorbs rounding in the clock: 0.05f widens to slightly more than 0.05, so after a hit at 1.00 a
// frame at 1.05 would otherwise just miss its turn.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Skill2Meii::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("takeDamageRate", takeDamageRate);
}

PolygonCollider2D* Skill2Meii::polygon() const { return gameObject().GetComponent<PolygonCollider2D>(); }

void Skill2Meii::ActiveBox() {
    if (PolygonCollider2D* p = polygon()) p->SetEnabled(true);
}

void Skill2Meii::DisActiveBox() {
    // Emptied by hand, so no target carries over into the next activation.
    listObjTrigger.clear();
    istrigger = false;
    if (PolygonCollider2D* p = polygon()) p->SetEnabled(false);
}

void Skill2Meii::OnDisable() {
    listObjTrigger.clear();
    istrigger = false;
}

void Skill2Meii::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag(CombatNames::Tags::Enemy)) return;
    ProjectileCombat::AddTarget(listObjTrigger, o);
}

void Skill2Meii::OnTriggerStay2D(Collider2D& other) {
    if (other.gameObject().CompareTag(CombatNames::Tags::Enemy)) istrigger = true;
}

void Skill2Meii::OnTriggerExit2D(Collider2D& other) {
    ProjectileCombat::RemoveTarget(listObjTrigger, other.gameObject());
}

void Skill2Meii::Update() {
    if (!istrigger || listObjTrigger.empty()) return;
    const double now = time().time;
    if (now + kTimeSlack < nextTime) return;
    // Counted from this frame, not from the missed due time, so a long frame causes one hit and no
    // burst to catch up.
    nextTime = now + takeDamageRate;
    ProjectileCombat::DamageEach(listObjTrigger, static_cast<int>(damage), true);
}

}  // namespace sv
