/*
 * Runs a ledge through shaking, crumbling and vanishing. TakeBreak starts the shake and the timer,
 * Break drops the collider, and an event from the puppet deactivates the object. Enabling the
 * object again restores the collider, the idle animation and the flag.
 */
#include "enemies/PlatformBreak.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"

namespace sv {

const MessageTable& PlatformBreak::Messages() const {
    // Break answers to the same string that TakeBreak gives Invoke; change both together.
    static const MessageTable table{Answer<&PlatformBreak::TakeBreak>(CombatNames::Messages::TakeBreak),
                                    Answer<&PlatformBreak::Break>("Break")};
    return table;
}

void PlatformBreak::Reflect(FieldVisitor& v) {
    v.Field("timeBreak", timeBreak);
    v.Field("idle", idle);
    v.Field("shake", shake);
    v.Field("breakPuppet", breakPuppet);
    v.Field("endBreak", endBreak);
}

void PlatformBreak::Awake() {
    PuppetAnimation* s = gameObject().GetComponentInChildren<PuppetAnimation>(true);
    if (!s) return;
    skeleton_ = Ref<PuppetAnimation>(s->handle());
    // The listener finds the component through a Ref, so an event arriving after it is gone does
    // nothing.
    s->AddEventListener([self = Ref<PlatformBreak>(handle())](const std::string& event, const PuppetEvent&) {
        PlatformBreak* p = self.Get();
        if (p && event == p->endBreak) p->gameObject().SetActive(false);
    });
}

void PlatformBreak::OnEnable() {
    breaking = false;
    if (Collider2D* box = gameObject().GetComponent<Collider2D>()) box->SetEnabled(true);
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, idle, true);
}

void PlatformBreak::TakeBreak() {
    // Cleared only by OnEnable, so a second call cannot start another timer.
    if (breaking) return;
    breaking = true;
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, shake, true);
    Invoke("Break", timeBreak);
}

void PlatformBreak::Break() {
    if (Collider2D* box = gameObject().GetComponent<Collider2D>()) box->SetEnabled(false);
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, breakPuppet, false);
}

}  // namespace sv
