/*
 * Listens to the skeleton's events and turns them into calls on the nearest Death component up the
 * object tree. Awake subscribes and OnDestroy unsubscribes, with the listener id kept between
 * them. The event names are compared as each event arrives, so a changed setting counts from the
 * next event on.
 */
#include "enemies/PuppetAnimEnemyDeath.h"

#include "enemies/Death.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"

namespace sv {

void PuppetAnimEnemyDeath::Reflect(FieldVisitor& v) {
    v.Field("attackAnim1", attackAnim1);
    v.Field("attackAnim2", attackAnim2);
    v.Field("idleAnim", idleAnim);
    v.Field("hurtAnim", hurtAnim);
    v.Field("dieAnim", dieAnim);
    v.Field("frezzeAnim", frezzeAnim);
    v.Field("runAnim", runAnim);
    v.Field("jumpUpAnim", jumpUpAnim);
    v.Field("jumpDownAnim", jumpDownAnim);
    v.Field("eventHurt", eventHurt);
    v.Field("eventAttack", eventAttack);
    v.Field("eventEndAttack", eventEndAttack);
    v.Field("eventEndSkill", eventEndSkill);
    v.Field("eventEndDie", eventEndDie);
}

void PuppetAnimEnemyDeath::Awake() {
    PuppetAnimation* puppet = skeleton();
    if (!puppet) return;
    // The callback holds a handle instead of `this`, so an event arriving after the component is
    // gone resolves to null and is dropped.
    ComponentHandle self = handle();
    listener_ = puppet->AddEventListener([self](const std::string& event, const PuppetEvent&) {
        if (auto* me = static_cast<PuppetAnimEnemyDeath*>(self.Get())) me->OnEvent(event);
    });
}

void PuppetAnimEnemyDeath::OnDestroy() {
    if (PuppetAnimation* puppet = skeleton(); puppet && listener_) puppet->RemoveListener(listener_);
    listener_ = 0;
}

// Starts at this object and climbs through its parents, taking the first Death it meets. A miss is
// not cached, so the next call searches again.
Death* PuppetAnimEnemyDeath::death() const {
    if (Death* known = death_.Get()) return known;
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* d = o->GetComponent<Death>()) {
            death_ = Ref<Death>(d->handle());
            return d;
        }
    }
    return nullptr;
}

// Unlike the inherited one-argument form, it does not compare with the current name, so a repeated
// call starts the loop again with the new speed.
void PuppetAnimEnemyDeath::SetAnimation(std::string_view name, float timeScale) {
    if (name.empty()) return;
    currentAnimation = std::string(name);
    currentLoop = true;
    Play(kActionTrack, name, true, timeScale);
}

void PuppetAnimEnemyDeath::OnEvent(const std::string& event) {
    Death* owner = death();
    if (!owner) return;
    // The first match wins, so if two settings share a name only the earlier action runs. An empty
    // setting switches its action off.
    if (!eventAttack.empty() && event == eventAttack) owner->ShowAttackBox();
    else if (!eventEndAttack.empty() && event == eventEndAttack) owner->HideAttackBox();
    else if (!eventEndSkill.empty() && event == eventEndSkill) owner->EndAttack();
    else if (!eventHurt.empty() && event == eventHurt) owner->ReplayCurrent();
    else if (!eventEndDie.empty() && event == eventEndDie) owner->ReturnToPool();
}

}  // namespace sv
