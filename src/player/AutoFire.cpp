#include "player/AutoFire.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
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
    static const MessageTable table{
        Answer<&AutoFire::FindNextTargetNow>(CombatNames::Messages::FindNextTargetNow),
        Answer<&AutoFire::SearchTick>("SearchTick"),
    };
    return table;
}

void AutoFire::Start() {
    InvokeRepeating("SearchTick", 0.0f, kSearchSeconds);
    PlayerHooks::SetNeedSetNextTargetAttack = [](GameObject& p, bool need) {
        if (auto* a = p.GetComponent<AutoFire>()) a->needSetNextTargetAttack = need;
    };
}

void AutoFire::OnDestroy() {
    PlayerHooks::SetNeedSetNextTargetAttack = {};
}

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
    if (needSetNextTargetAttack) FindVisibleTargets();
    else CheckRangeTargetAttack();
}

void AutoFire::FindVisibleTargets() {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return;
    const Vec2 center = transform().position();
    found_.clear();
    physics->OverlapCircleAll(center, rangeAttack, found_, layerEnemy);
    tempDistance = kFarthest;
    tempObj = {};
    for (Collider2D* c : found_) {
        GameObject& o = c->gameObject();
        // The mask may take in the ground too; only what can be hurt is aimed at.
        if (!o.CompareTag(CombatNames::Tags::Enemy) && !o.CompareTag(CombatNames::Tags::HealthBoneBoss)) continue;
        if (!o.activeInHierarchy()) continue;
        const float d = (o.transform().position() - center).Length();
        // At an equal distance the later one wins.
        if (d <= tempDistance) {
            tempDistance = d;
            tempObj = o.handle();
        }
    }
    GameObject* target = tempObj.Get();
    if (!target) return;
    targetAttack = target->handle();
    GameObject& told = target->parent() ? *target->parent() : *target;
    world().SendMessage(told, CombatNames::Messages::TargetNow, {}, false);
    if (GameObject* marker = Marker()) {
        marker->SetParent(target, false);
        marker->transform().SetLocalPosition({0.0f, 0.0f});
        marker->SetActive(true);
    }
    if (auto* c = gameObject().GetComponent<PlayerController>()) c->currentTarget = targetAttack;
    if (auto* s = gameObject().GetComponent<PlayerShooting>()) s->targetAttack = targetAttack;
    needSetNextTargetAttack = false;
}

void AutoFire::ClearTargets() {
    targetAttack = {};
    if (auto* c = gameObject().GetComponent<PlayerController>()) c->currentTarget = {};
    if (auto* s = gameObject().GetComponent<PlayerShooting>()) s->targetAttack = {};
}

void AutoFire::FindNextTargetNow() {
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
    if (t && !t->destroyPending() && t->activeInHierarchy()) return;
    // The marker rides on its target; keep it from vanishing with it.
    if (GameObject* marker = iconTargetAttack.Get()) {
        if (marker->parent() && marker->parent() != gameObject().parent()) {
            marker->SetParent(nullptr, true);
            marker->SetActive(false);
        }
    }
    ClearTargets();
    needSetNextTargetAttack = true;
}

}  // namespace sv
