/*
 * Keeps a list of the damageable objects inside the trigger box and burns them together on one
 * shared timer. Enter and exit contacts maintain the list, and Update prunes it and deals the
 * damage. The box itself is switched by messages, with a delay on the way in.
 */
#include "player/BulletF.h"

#include <algorithm>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "player/ProjectileCombat.h"

namespace sv {
namespace {

// Game time advances in float frame steps; a tick due "now" must not slip a frame on rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void BulletF::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("takeDamageRate", takeDamageRate);
}

const MessageTable& BulletF::Messages() const {
    static const MessageTable table{Answer<&BulletF::EnableBoxCollider>("EnableBoxCollider"),
                                    Answer<&BulletF::DisableBoxCollider>("DisableBoxCollider"),
                                    Answer<&BulletF::ShowBoxCollider>("ShowBoxCollider"),
                                    Answer<&BulletF::ClearList>("ClearList")};
    return table;
}

Collider2D* BulletF::Box() const { return gameObject().GetComponent<Collider2D>(); }

void BulletF::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (!ProjectileCombat::IsDamageable(o)) return;
    const ObjectHandle h = o.handle();
    // An object may report more than one entry; listing it once keeps it to one burn per tick.
    if (std::find(list_.begin(), list_.end(), h) == list_.end()) list_.push_back(h);
}

void BulletF::OnTriggerExit2D(Collider2D& other) { std::erase(list_, other.gameObject().handle()); }

void BulletF::Update() {
    // The timer is left alone while the box is empty, so a target entering after a long quiet
    // spell burns on the next Update.
    if (list_.empty()) return;
    const double now = time().time;
    if (now + kTimeSlack < nextTime_) return;
    // Counted from now, not from the missed due time, so a long frame costs one burn and not a
    // burst of them.
    nextTime_ = now + takeDamageRate;
    std::erase_if(list_, [](const ObjectHandle& h) {
        const GameObject* o = h.Get();
        return !o || o->destroyPending();
    });
    // A receiver that dies leaves the box, and so the list, while we burn: burn a copy.
    burning_.assign(list_.begin(), list_.end());
    for (const ObjectHandle& h : burning_) {
        // An earlier burn in this loop may have destroyed this one, so the handle is resolved
        // again.
        if (GameObject* o = h.Get()) ProjectileCombat::SendAreaDamage(*o, damage, false);
    }
}

void BulletF::EnableBoxCollider() {
    // A repeated call restarts the wait: enabling at 0 s and again at 0.3 s shows the box at 0.8
    // s.
    CancelInvoke("ShowBoxCollider");
    Invoke("ShowBoxCollider", kShowBoxDelay);
}

void BulletF::ShowBoxCollider() {
    if (Collider2D* box = Box()) box->SetEnabled(true);
}

void BulletF::DisableBoxCollider() {
    // Without this, an enable still waiting would switch the box back on after it was turned off.
    CancelInvoke("ShowBoxCollider");
    if (Collider2D* box = Box()) box->SetEnabled(false);
}

void BulletF::ClearList() { list_.clear(); }

}  // namespace sv
