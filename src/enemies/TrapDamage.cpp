/*
 * Runs a spike trap as an exchange between its animation and two timers. A frame event switches
 * the hit box and starts a timer; when that ends, sttLaze changes and an animator trigger is set
 * in answer. A bite is a side branch: it turns the box off briefly and asks sttLaze before turning
 * it back on.
 */
#include "enemies/TrapDamage.h"

#include "platform/Collider2D.h"
#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"

namespace sv {

const MessageTable& TrapDamage::Messages() const {
    static const MessageTable table{Answer<&TrapDamage::SetStart>("SetStart"), Answer<&TrapDamage::SetBox>("SetBox"),
                                    Answer<&TrapDamage::BoxBack>("BoxBack"), Answer<&TrapDamage::Disarm>("Disarm"),
                                    Answer<&TrapDamage::Arm>("Arm")};
    return table;
}

void TrapDamage::Reflect(FieldVisitor& v) {
    Traps::Reflect(v);
    v.Field("timeoff", timeoff);
    v.Field("timestart", timestart);
    v.Field("sttLaze", sttLaze);
}

void TrapDamage::Awake() {
    FrameAnimator* a = gameObject().GetComponentInChildren<FrameAnimator>(true);
    if (!a) return;
    animator_ = Ref<FrameAnimator>(a->handle());
    // The listener keeps a Ref and resolves it at each event, so an event that outlives the trap
    // does nothing.
    a->AddFrameEventListener([self = Ref<TrapDamage>(handle())](const std::string& event, const std::string&) {
        TrapDamage* trap = self.Get();
        if (!trap) return;
        if (event == "SetStart") trap->SetStart();
        else if (event == "SetBox") trap->SetBox();
    });
}

void TrapDamage::OnEnable() { sttLaze = true; }

void TrapDamage::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayerHitBox(other)) return;
    SendStun(Stun::Damage, other.gameObject());
    SwitchBox(false);
    Invoke("BoxBack", kRebite);
}

void TrapDamage::BoxBack() {
    // The trap may have been disarmed since the bite: bitten at 4.8 s and disarmed at 5 s, it
    // keeps its box off at 5.3 s.
    if (sttLaze) SwitchBox(true);
}

void TrapDamage::SetStart() {
    SwitchBox(true);
    // Restarts the count: with timeoff 5, events at 0 s and 2 s disarm once, at 7 s.
    CancelInvoke("Disarm");
    Invoke("Disarm", timeoff);
}

void TrapDamage::SetBox() {
    SwitchBox(false);
    CancelInvoke("Arm");
    Invoke("Arm", timestart);
}

void TrapDamage::Disarm() {
    sttLaze = false;
    if (FrameAnimator* a = animator_.Get()) a->SetTrigger("off");
}

void TrapDamage::Arm() {
    sttLaze = true;
    if (FrameAnimator* a = animator_.Get()) a->SetTrigger("start");
}

}  // namespace sv
