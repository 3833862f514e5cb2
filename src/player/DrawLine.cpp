/*
 * Shows an aiming line and finds the enemy it crosses, using two probe segments given in a child's
 * frame. GetEnemy does the work on each call: it probes, stores the target and moves a shared
 * marker onto it, or releases both when nothing is hit. DisableObjLine hides only the line and
 * leaves the target and marker as they are.
 */
#include "player/DrawLine.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/ProjectileCombat.h"

namespace sv {

void DrawLine::Reflect(FieldVisitor& v) {
    v.Field("objLine", objLine);
    v.Field("probeFrame", probeFrame);
    v.Field("posStart", posStart);
    v.Field("posEnd", posEnd);
    v.Field("posStart2", posStart2);
    v.Field("posEnd2", posEnd2);
    ProjectileCombat::ReflectMask(v, "layerEnemy", layerEnemy);
    v.Field("objTargetEnemyName", objTargetEnemyName);
}

void DrawLine::Awake() {
    if (GameObject* l = gameObject().FindChild(objLine)) {
        line_ = l->handle();
        l->SetActive(false);
    }
    if (GameObject* f = gameObject().FindChild(probeFrame)) frame_ = f->handle();
}

GameObject* DrawLine::Marker() {
    // The cached handle is tried first; the search by name must include inactive objects because
    // the marker is switched off while there is no target.
    if (GameObject* m = objTargetEnemy.Get()) return m;
    if (objTargetEnemyName.empty()) return nullptr;
    if (GameObject* m = world().FindIncludingInactive(objTargetEnemyName)) {
        objTargetEnemy = m->handle();
        return m;
    }
    return nullptr;
}

GameObject* DrawLine::Probe(const Physics2D& physics, Vec2 a, Vec2 b) {
    // Without the probe child, the segment points are read in this object's own frame.
    const Transform& frame = frame_.Get() ? frame_.Get()->transform() : transform();
    physics.LinecastAll(frame.TransformPoint(a), frame.TransformPoint(b), hits_, layerEnemy, QueryTriggers::Include);
    for (const RaycastHit2D& h : hits_) {
        GameObject& o = h.collider->gameObject();
        // The mask alone is not enough: a hit with another tag is passed over, and the first match
        // in the list wins.
        if (o.CompareTag(CombatNames::Tags::Enemy) || o.CompareTag(CombatNames::Tags::HealthBoneBoss)) return &o;
    }
    return nullptr;
}

void DrawLine::GetEnemy() {
    if (GameObject* l = line_.Get()) l->SetActive(true);
    Physics2D* physics = Physics2D::For(world());
    // The line is already showing by now, but the previous target is kept.
    if (!physics) return;
    GameObject* hit = Probe(*physics, posStart, posEnd);
    // The second segment counts only when the first finds nothing.
    if (!hit) hit = Probe(*physics, posStart2, posEnd2);
    GameObject* marker = Marker();
    if (hit) {
        currentTarget = hit->handle();
        if (marker) {
            // As a child at the local origin, the marker follows the target without further
            // updates.
            marker->SetParent(hit, false);
            marker->transform().SetLocalPosition({0.0f, 0.0f});
            marker->SetActive(true);
        }
        return;
    }
    // Tests the stored handle, not the live object, so the marker is released once and later
    // misses do nothing.
    if (currentTarget != ObjectHandle{}) {
        currentTarget = {};
        if (marker) {
            // Detached before hiding, so the marker no longer depends on the old target.
            marker->SetParent(nullptr, true);
            marker->SetActive(false);
        }
    }
}

void DrawLine::DisableObjLine() {
    if (GameObject* l = line_.Get()) l->SetActive(false);
}

}  // namespace sv
