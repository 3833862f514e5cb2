/*
 * Adds a lit state to the barrel, moved on by animation events rather than timers. The first touch
 * closes the box and starts the fuse animation; its events then reopen the box and finally call
 * the inherited Blow. Damage from gunfire still runs through TrapExp and does not wait for the
 * fuse.
 */
#include "enemies/TrapExpTime.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"

namespace sv {

void TrapExpTime::Reflect(FieldVisitor& v) {
    TrapExp::Reflect(v);
    v.Field("idle", idle);
    v.Field("exp", exp);
}

void TrapExpTime::Awake() {
    PuppetAnimation* s = gameObject().GetComponentInChildren<PuppetAnimation>(true);
    if (!s) return;
    skeleton_ = Ref<PuppetAnimation>(s->handle());
    s->AddEventListener([self = Ref<TrapExpTime>(handle())](const std::string& event, const PuppetEvent&) {
        if (TrapExpTime* trap = self.Get()) trap->OnEvent(event);
    });
}

void TrapExpTime::OnEnable() {
    // The base call refills the bar; the rest undoes an earlier lighting, which had left startexp
    // set and the box off.
    TrapExp::OnEnable();
    startexp = false;
    SwitchBox(true);
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, idle, true);
}

void TrapExpTime::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayerHitBox(other)) return;
    // Off on either touch, so a touch after lighting can count only once the "box" event has
    // switched the box on again.
    SwitchBox(false);
    if (startexp) {
        SendStun(Stun::Damage, other.gameObject());
        return;
    }
    startexp = true;
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, exp, false);
}

void TrapExpTime::OnEvent(const std::string& event) {
    // Both names are fixed: the fuse's rig is drawn for this trap alone.
    if (event == "box") SwitchBox(true);
    else if (event == "Explore") Blow(CombatNames::Templates::Explosion1);
}

}  // namespace sv
