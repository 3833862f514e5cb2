/*
 * Picks the enemy the player shoots at and keeps that choice current. A repeating SearchTick
 * drives it, steered by needSetNextTargetAttack: while the flag is off, the held target is checked
 * and may be dropped, which raises the flag; while it is on, Gather collects colliders, Nearest
 * filters them, and FindVisibleTargets hands the winner to the controller, the shooting and the
 * marker, then lowers the flag. Start also registers the component as the AutoAim service, and
 * OnDestroy withdraws it.
 */
#include "player/AutoFire.h"

#include "core/CombatNames.h"
#include "platform/Camera2D.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayerShooting.h"
#include "player/ProjectileCombat.h"

namespace sv {

void AutoFire::Reflect(FieldVisitor& v) {
    v.Field("rangeAttack", rangeAttack);
    ProjectileCombat::ReflectMask(v, "layerEnemy", layerEnemy);
    v.Field("iconTargetAttackName", iconTargetAttackName);
    v.Field("needSetNextTargetAttack", needSetNextTargetAttack);
}

const MessageTable& AutoFire::Messages() const {
    // SearchTick must be listed because Start schedules it by name, and a pending call keeps a
    // view into this table; being static, the table outlives each instance.
    static const MessageTable table{
        Answer<&AutoFire::FindNextTargetNow>(CombatNames::Messages::FindNextTargetNow),
        Answer<&AutoFire::SearchTick>("SearchTick"),
    };
    return table;
}

void AutoFire::Start() {
    InvokeRepeating("SearchTick", 0.0f, kSearchSeconds);
    world().services().Register<AutoAim>(*this);
}

void AutoFire::OnDestroy() { world().services().Unregister<AutoAim>(*this); }

// The aim of the player it is asked about, whichever player's aim answers.
void AutoFire::SetNeedSetNextTargetAttack(GameObject& player, bool need) {
    if (auto* a = player.GetComponent<AutoFire>()) a->needSetNextTargetAttack = need;
}

// The handle is tried first, so the search by name runs only until a marker is found, or again
// once the remembered one is gone. Null when the name is empty or matches nothing.
GameObject* AutoFire::Marker() {
    if (GameObject* m = iconTargetAttack.Get()) return m;
    if (iconTargetAttackName.empty()) return nullptr;
    if (GameObject* m = world().FindIncludingInactive(iconTargetAttackName)) {
        iconTargetAttack = m->handle();
        return m;
    }
    return nullptr;
}

void AutoFire::SearchTick() {
    if (!needSetNextTargetAttack) {
        // This check may raise the flag, hence the second test; a target lost here is replaced in
        // the same tick by the search below.
        CheckRangeTargetAttack();
        if (!needSetNextTargetAttack) CheckRunningAway();
    }
    if (needSetNextTargetAttack) FindVisibleTargets();
}

bool AutoFire::OnScreen(Vec2 point) const {
    Camera2D* camera = world().FindObjectOfType<Camera2D>();
    if (!camera) return true;
    // The game always shows 16:9, whatever the window: the same view the renderer culls by.
    const float halfH = camera->orthographicSize;
    // A camera size of 4.5 gives a half width of 4.5 * 16 / 9 = 8. Points exactly on the edge
    // count as shown.
    const float halfW = halfH * 16.0f / 9.0f;
    const Vec2 c = camera->transform().position();
    return point.x >= c.x - halfW && point.x <= c.x + halfW && point.y >= c.y - halfH && point.y <= c.y + halfH;
}

int AutoFire::PreferredSide() const {
    const auto* m = gameObject().GetComponent<PlayerMovement>();
    if (!m) return 1;
    // Movement outranks facing, so a player walking left while facing right gets -1.
    if (m->isMoving) return m->isMoveLeft ? -1 : 1;
    return m->faceIsLeft ? -1 : 1;
}

void AutoFire::Gather() {
    found_.clear();
    Physics2D* physics = Physics2D::For(world());
    if (physics) physics->OverlapCircleAll(transform().position(), rangeAttack, found_, layerEnemy);
}

// Reads what the last Gather left in found_, so call Gather just before; the list holds raw
// pointers. It doesn't alter the list, which lets one Gather serve several calls with different
// sides.
GameObject* AutoFire::Nearest(int side) {
    const Vec2 center = transform().position();
    tempDistance = kFarthest;
    tempObj = {};
    for (Collider2D* c : found_) {
        GameObject& o = c->gameObject();
        // The mask may take in the ground too; only what can be hurt is aimed at.
        if (!o.CompareTag(CombatNames::Tags::Enemy) && !o.CompareTag(CombatNames::Tags::HealthBoneBoss)) continue;
        if (!o.activeInHierarchy() || o.destroyPending()) continue;
        const Vec2 at = o.transform().position();
        // With side -1, an enemy 2 units to the right gives 2 * -1 = -2 and is skipped. One
        // straight above or below gives 0 and counts for both sides.
        if (side != 0 && (at.x - center.x) * static_cast<float>(side) < 0.0f) continue;
        if (!OnScreen(at)) continue;
        const float d = (at - center).Length();
        // At an equal distance the later one wins.
        if (d <= tempDistance) {
            tempDistance = d;
            tempObj = o.handle();
        }
    }
    return tempObj.Get();
}

void AutoFire::FindVisibleTargets() {
    Gather();
    GameObject* target = Nearest(PreferredSide());
    // Nobody on the preferred side, so the same colliders are searched again without regard to
    // side. If that fails too, the flag stays up and the next tick tries again.
    if (!target) target = Nearest(0);
    if (!target) return;
    targetAttack = target->handle();
    // The message goes to the parent when the target has one, otherwise to the target itself.
    GameObject& told = target->parent() ? *target->parent() : *target;
    world().SendMessage(told, CombatNames::Messages::TargetNow, {}, false);
    if (GameObject* marker = Marker()) {
        marker->SetParent(target, false);
        // Zero in local space puts the marker on the target's own origin, wherever it was before.
        marker->transform().SetLocalPosition({0.0f, 0.0f});
        marker->SetActive(true);
    }
    if (auto* c = gameObject().GetComponent<PlayerController>()) c->currentTarget = targetAttack;
    if (auto* s = gameObject().GetComponent<PlayerShooting>()) s->targetAttack = targetAttack;
    needSetNextTargetAttack = false;
}

void AutoFire::CheckRunningAway() {
    const auto* m = gameObject().GetComponent<PlayerMovement>();
    const auto* c = gameObject().GetComponent<PlayerController>();
    GameObject* t = targetAttack.Get();
    // A stick aimed by hand chooses for itself.
    if (!m || !m->isMoving || !t || (c && c->isManualFire)) return;
    const int side = m->isMoveLeft ? -1 : 1;
    // Running left with the target 3 units to the right gives 3 * -1 = -3, so the target is
    // behind; zero or more means it is ahead or level and is kept.
    if ((t->transform().position().x - transform().position().x) * static_cast<float>(side) >= 0.0f) return;
    Gather();
    // The old target is let go only when another candidate exists on the running side.
    // FindNextTargetNow raises the flag, so the same SearchTick goes on to choose it.
    if (Nearest(side)) FindNextTargetNow();
}

// The target is held in three places; they are emptied together so the controller and the shooting
// don't keep one this component has dropped.
void AutoFire::ClearTargets() {
    targetAttack = {};
    if (auto* c = gameObject().GetComponent<PlayerController>()) c->currentTarget = {};
    if (auto* s = gameObject().GetComponent<PlayerShooting>()) s->targetAttack = {};
}

void AutoFire::FindNextTargetNow() {
    // Uses the remembered handle rather than Marker(), since a marker not yet found has not been
    // placed on a target. It is detached first so that it no longer depends on the enemy it was
    // riding.
    if (GameObject* marker = iconTargetAttack.Get()) {
        if (marker->activeSelf()) {
            marker->SetParent(nullptr, true);
            marker->SetActive(false);
        }
    }
    ClearTargets();
    needSetNextTargetAttack = true;
}

void AutoFire::CheckRangeTargetAttack() {
    GameObject* t = targetAttack.Get();
    // Distance is not measured here: rangeAttack limits which enemy is picked, while one already
    // picked is held as long as it is live and on screen.
    if (t && !t->destroyPending() && t->activeInHierarchy() && OnScreen(t->transform().position())) return;
    // The marker rides on its target; keep it from vanishing with it.
    if (GameObject* marker = iconTargetAttack.Get()) {
        // A marker without a parent, or resting under the player's own parent, is not riding a
        // target and is left as it is.
        if (marker->parent() && marker->parent() != gameObject().parent()) {
            marker->SetParent(nullptr, true);
            marker->SetActive(false);
        }
    }
    ClearTargets();
    needSetNextTargetAttack = true;
}

}  // namespace sv
