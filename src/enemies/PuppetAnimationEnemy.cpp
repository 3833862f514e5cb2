/*
 * Plays an enemy's animations on its skeleton and answers the skeleton's events, partly with
 * messages to the parent object. The record of the current action, a name and a loop flag, leaves
 * out the hurt animation, and PutBackCurrent relies on that record when the hurt animation ends.
 * Awake stores the parent and subscribes, so it has to run before events can have an effect.
 */
#include "enemies/PuppetAnimationEnemy.h"

#include "core/CombatNames.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

void PuppetAnimationEnemy::Reflect(FieldVisitor& v) {
    v.Field("idleAnimation", idleAnimation);
    v.Field("runAnimation", runAnimation);
    v.Field("dieAnimation", dieAnimation);
    v.Field("hurtAnimation", hurtAnimation);
    v.Field("shootAnimation", shootAnimation);
    v.Field("shootAnimation45", shootAnimation45);
    v.Field("shootAnimation90", shootAnimation90);
    v.Field("shootAnimation315", shootAnimation315);
    v.Field("shootAnimation270", shootAnimation270);
    v.Field("idleShootAnimation", idleShootAnimation);
    v.Field("idleShootAnimation45", idleShootAnimation45);
    v.Field("idleShootAnimation90", idleShootAnimation90);
    v.Field("idleShootAnimation315", idleShootAnimation315);
    v.Field("idleShootAnimation270", idleShootAnimation270);
    v.Field("jumpReadyAnimation", jumpReadyAnimation);
    v.Field("jumpUpAnimation", jumpUpAnimation);
    v.Field("jumpDownAnimation", jumpDownAnimation);
    v.Field("freezingAnimation", freezingAnimation);
    v.Field("eventEndHurt", eventEndHurt);
    v.Field("eventShoot", eventShoot);
    v.Field("eventEndShoot", eventEndShoot);
    v.Field("eventEndDie", eventEndDie);
    v.Field("eventEndJump1", eventEndJump1);
    v.Field("eventEndJump3", eventEndJump3);
}

void PuppetAnimationEnemy::Awake() {
    // The parent is captured once, so moving the object under another parent later does not change
    // who receives the messages. Without a parent the shot and death events send nothing.
    if (GameObject* p = gameObject().parent()) objParent = p->handle();
    PuppetAnimation* puppet = skeleton();
    if (!puppet) return;
    // The callback keeps a handle, not `this`, so it can outlive the component without touching
    // freed memory.
    ComponentHandle self = handle();
    listener_ = puppet->AddEventListener([self](const std::string& event, const PuppetEvent&) {
        if (auto* me = static_cast<PuppetAnimationEnemy*>(self.Get())) me->OnEvent(event);
    });
}

void PuppetAnimationEnemy::OnDestroy() {
    // Uses the cached handle instead of skeleton(), so teardown does not start a new search
    // through the children.
    if (PuppetAnimation* puppet = puppet_.Get(); puppet && listener_) puppet->RemoveListener(listener_);
    listener_ = 0;
}

PuppetAnimation* PuppetAnimationEnemy::skeleton() const {
    // A handle that no longer resolves falls through to a new search, so a replaced skeleton is
    // picked up on the next call.
    if (PuppetAnimation* known = puppet_.Get()) return known;
    PuppetAnimation* found = gameObject().GetComponentInChildren<PuppetAnimation>(true);
    if (found) puppet_ = Ref<PuppetAnimation>(found->handle());
    return found;
}

void PuppetAnimationEnemy::Play(int track, std::string_view name, bool loop, float timeScale) {
    PuppetAnimation* puppet = skeleton();
    if (!puppet || name.empty()) return;
    puppet->SetAnimation(track, name, loop);
    // Every start sets the speed too, so a shot played at 2.0 does not leave the next loop on that
    // track running at double speed.
    puppet->SetTrackTimeScale(track, timeScale);
}

void PuppetAnimationEnemy::SetAnimation(std::string_view name) {
    if (name.empty()) return;
    // The hurt animation is kept out of the record, so the skeleton itself is asked whether it is
    // already playing. A second hit during the flash therefore does not restart it.
    if (name == hurtAnimation) {
        PuppetAnimation* puppet = skeleton();
        if (puppet && puppet->CurrentAnimation(kActionTrack) != name) Play(kActionTrack, name, true, 1.0f);
        return;
    }
    // This also protects the hurt flash. With "run" recorded and the flash playing, another
    // request for "run" returns here and lets the flash finish, while a request for "idle"
    // replaces it at once.
    if (currentAnimation == name) return;
    currentAnimation = std::string(name);
    currentLoop = true;
    Play(kActionTrack, name, true, 1.0f);
}

// The 1.0f is a speed and selects the float overload; an int in that place would be taken as a
// track number.
void PuppetAnimationEnemy::SetAnimation(std::string_view name, bool loop) { SetAnimation(1.0f, name, loop); }

void PuppetAnimationEnemy::SetAnimation(int track, std::string_view name, bool loop) {
    // Both tests matter: another track must not overwrite the action record, and a recorded hurt
    // animation would later be put back as if it were the action it covered.
    if (track == kActionTrack && name != hurtAnimation) {
        currentAnimation = std::string(name);
        currentLoop = loop;
    }
    Play(track, name, loop, 1.0f);
}

// The track is fixed here and the first number is the speed, so callers must pass a float; a plain
// 2 would mean track 2 at normal speed.
void PuppetAnimationEnemy::SetAnimation(float timeScale, std::string_view name, bool loop) {
    if (name != hurtAnimation) {
        currentAnimation = std::string(name);
        currentLoop = loop;
    }
    Play(kActionTrack, name, loop, timeScale);
}

void PuppetAnimationEnemy::SetAnimationName(std::string_view name) {
    if (name.empty() || currentAnimationName == name) return;
    currentAnimationName = std::string(name);
    Play(kBaseTrack, name, true, 1.0f);
}

void PuppetAnimationEnemy::CheckFlip(bool isLeft) {
    if (PuppetAnimation* puppet = skeleton()) puppet->SetFlipX(isLeft);
}

void PuppetAnimationEnemy::ActiveFreezing() {
    if (PuppetAnimation* puppet = skeleton()) puppet->timeScale = 0.0f;
}

void PuppetAnimationEnemy::DisableFreezing() {
    if (PuppetAnimation* puppet = skeleton()) puppet->timeScale = 1.0f;
}

// Ends the hurt flash. A recorded loop such as "run" starts again at normal speed, whatever speed
// it had before, because the record holds no speed.
void PuppetAnimationEnemy::PutBackCurrent() {
    PuppetAnimation* puppet = skeleton();
    if (!puppet) return;
    // A once-through action (a shot, the death) would play again if put back; its end pose is
    // as good as gone, so the track is left to what lies below.
    if (currentAnimation.empty() || !currentLoop) {
        puppet->ClearTrack(kActionTrack);
        return;
    }
    Play(kActionTrack, currentAnimation, true, 1.0f);
}

// Names are tried in this order and the first match wins; a blank setting never matches. The end
// of the hurt animation concerns only the skeleton, so it needs no parent.
void PuppetAnimationEnemy::OnEvent(const std::string& event) {
    GameObject* parentObject = objParent.Get();
    if (!eventShoot.empty() && event == eventShoot) {
        if (parentObject) world().SendMessage(*parentObject, CombatNames::Messages::SpawBullet, {}, true);
    } else if (!eventEndDie.empty() && event == eventEndDie) {
        if (parentObject) world().SendMessage(*parentObject, CombatNames::Messages::TakeDie, {}, true);
    } else if (!eventEndHurt.empty() && event == eventEndHurt) {
        PutBackCurrent();
    }
}

}  // namespace sv
