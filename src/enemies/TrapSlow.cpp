/*
 * Catches the player with up to three effects at once, then removes itself after a fixed delay.
 * The skeleton found in Awake is optional: without it the trap still holds, bites and expires,
 * just with no animation.
 */
#include "enemies/TrapSlow.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"

namespace sv {

const MessageTable& TrapSlow::Messages() const {
    static const MessageTable table{Answer<&TrapSlow::SwitchOff>("SwitchOff")};
    return table;
}

void TrapSlow::Reflect(FieldVisitor& v) {
    Traps::Reflect(v);
    v.Field("idle", idle);
    v.Field("clamp", clamp);
}

void TrapSlow::Awake() {
    if (PuppetAnimation* s = gameObject().GetComponentInChildren<PuppetAnimation>(true)) {
        skeleton_ = Ref<PuppetAnimation>(s->handle());
    }
}

void TrapSlow::OnEnable() {
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, idle, true);
}

void TrapSlow::OnBecameInvisible() {
    // Resets the pose only; a SwitchOff already pending still runs.
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, idle, true);
}

void TrapSlow::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayerHitBox(other)) return;
    GameObject& player = other.gameObject();
    SendStun(Stun::Slow, player);
    // Sends something only when stunType is 2, and then in addition to the slow, not in place of
    // it.
    SendStun(Stun::Immobile, player);
    SendStun(Stun::Damage, player);
    if (PuppetAnimation* s = skeleton_.Get()) s->SetAnimation(0, clamp, false);
    // A later touch does not extend the trap's life: touched at 0 s and 1 s, it goes at 1.5 s.
    if (!IsInvoking("SwitchOff")) Invoke("SwitchOff", kSpentAfter);
}

void TrapSlow::SwitchOff() { gameObject().SetActive(false); }

}  // namespace sv
