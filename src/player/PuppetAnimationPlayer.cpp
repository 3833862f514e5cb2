/*
 * Plays the character's animations on two tracks and turns the skeleton's events into game
 * actions. The setters reach the skeleton through EnsurePuppet, which finds it and registers the
 * listeners on first success. Animation starts on the action track come back through OnTrackStart,
 * which keeps currentAnimation in step with the skeleton, and named events come back through
 * OnEvent. Both also write flags in GameContext, shared with the rest of the game. The hurt blink
 * runs beside this as a routine that changes only the opacity, the blink phase and isHurt.
 */
#include "player/PuppetAnimationPlayer.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"
#include "player/PlayerController.h"
#include "player/PlayerHud.h"
#include "player/PlayerMovement.h"

namespace sv {
namespace {

constexpr int kBaseTrack = 0;
constexpr int kActionTrack = 1;
// How long after a hurt (or any play-then-return) the replaced animation comes back.
constexpr float kReturnDelay = 0.25f;
// One toggle of the blink, in seconds; a full fade and return takes two, 0.1 s.
constexpr float kBlinkStep = 0.05f;
constexpr float kBlinkOpacity = 0.5f;

}  // namespace

// Only settings are visited; run state such as currentAnimation, isHurt and the blink phase is
// left out.
void PuppetAnimationPlayer::Reflect(FieldVisitor& v) {
    v.Field("idleAnimation", idleAnimation);
    v.Field("idleAnimation2", idleAnimation2);
    v.Field("runAnimation", runAnimation);
    v.Field("runAnimation2", runAnimation2);
    v.Field("walkBackAnimation", walkBackAnimation);
    v.Field("fireAnimation90", fireAnimation90);
    v.Field("fireAnimation75", fireAnimation75);
    v.Field("fireAnimation60", fireAnimation60);
    v.Field("fireAnimation45", fireAnimation45);
    v.Field("fireAnimation30", fireAnimation30);
    v.Field("fireAnimation15", fireAnimation15);
    v.Field("fireAnimation0", fireAnimation0);
    v.Field("fireAnimation345", fireAnimation345);
    v.Field("fireAnimation330", fireAnimation330);
    v.Field("fireAnimation315", fireAnimation315);
    v.Field("fireAnimation300", fireAnimation300);
    v.Field("fireAnimation285", fireAnimation285);
    v.Field("fireAnimation270", fireAnimation270);
    v.Field("fireAnimation90Flame", fireAnimation90Flame);
    v.Field("fireAnimation75Flame", fireAnimation75Flame);
    v.Field("fireAnimation60Flame", fireAnimation60Flame);
    v.Field("fireAnimation45Flame", fireAnimation45Flame);
    v.Field("fireAnimation30Flame", fireAnimation30Flame);
    v.Field("fireAnimation15Flame", fireAnimation15Flame);
    v.Field("fireAnimation0Flame", fireAnimation0Flame);
    v.Field("fireAnimation345Flame", fireAnimation345Flame);
    v.Field("fireAnimation330Flame", fireAnimation330Flame);
    v.Field("fireAnimation315Flame", fireAnimation315Flame);
    v.Field("fireAnimation300Flame", fireAnimation300Flame);
    v.Field("fireAnimation285Flame", fireAnimation285Flame);
    v.Field("fireAnimation270Flame", fireAnimation270Flame);
    v.Field("jumpAnimation", jumpAnimation);
    v.Field("jumpAnimation2", jumpAnimation2);
    v.Field("lieIdleAnimation", lieIdleAnimation);
    v.Field("lieDieAnimation", lieDieAnimation);
    v.Field("lieFireAnimation", lieFireAnimation);
    v.Field("lieFireFlameAnimation", lieFireFlameAnimation);
    v.Field("dieAnimation", dieAnimation);
    v.Field("die2Animation", die2Animation);
    v.Field("throwBombAnimation", throwBombAnimation);
    v.Field("hurtAnimation", hurtAnimation);
    v.Field("hurt2Animation", hurt2Animation);
    v.Field("knockBackAnimation", knockBackAnimation);
    v.Field("skill1Animation", skill1Animation);
    v.Field("skill2Animation", skill2Animation);
    v.Field("winAnimation", winAnimation);
    v.Field("winIdleAnimation", winIdleAnimation);
    v.Field("eventEndAnimWin", eventEndAnimWin);
    v.Field("eventEndDie", eventEndDie);
    v.Field("eventChangeGun2", eventChangeGun2);
    v.Field("eventEndSkill", eventEndSkill);
}

void PuppetAnimationPlayer::Awake() { EnsurePuppet(); }
// A second try for a skeleton that was not there in Awake; when it was found, this returns at
// once.
void PuppetAnimationPlayer::Start() { EnsurePuppet(); }

// Returns the cached skeleton while its handle still resolves, otherwise searches the children
// again. Null means there is none yet, and every caller has to allow for that. It is const so that
// plain queries can trigger the search, which is why the cache and the listener ids are mutable.
PuppetAnimation* PuppetAnimationPlayer::EnsurePuppet() const {
    if (PuppetAnimation* known = puppet_.Get()) return known;
    PuppetAnimation* puppet = gameObject().GetComponentInChildren<PuppetAnimation>(true);
    if (!puppet) return nullptr;
    puppet_ = Ref<PuppetAnimation>(puppet->handle());
    // The listeners capture this handle, not the this pointer, so a late callback resolves to null
    // once the component is gone.
    ComponentHandle self = handle();
    // The puppet may outlive this component by a frame; the listeners check that it is still here.
    listeners_.push_back(puppet->AddEventListener([self](const std::string& event, const PuppetEvent&) {
        if (auto* me = static_cast<PuppetAnimationPlayer*>(self.Get())) me->OnEvent(event);
    }));
    // Registered for the action track only: starts on the base track do not reach OnTrackStart and
    // cannot disturb currentAnimation.
    listeners_.push_back(puppet->AddStartListener(
        [self](int, const std::string& animation) {
            if (auto* me = static_cast<PuppetAnimationPlayer*>(self.Get())) me->OnTrackStart(animation);
        },
        kActionTrack));
    return puppet;
}

void PuppetAnimationPlayer::OnDisable() {
    // A blink cut short by the object switching off must not leave damage blocked for ever.
    EndBlink();
}

void PuppetAnimationPlayer::OnDestroy() {
    // The skeleton may have gone first, and its listeners with it; then only the ids are left to
    // forget.
    if (PuppetAnimation* puppet = puppet_.Get()) {
        for (int id : listeners_) puppet->RemoveListener(id);
    }
    listeners_.clear();
}

PuppetAnimation* PuppetAnimationPlayer::skeleton() const { return EnsurePuppet(); }

bool PuppetAnimationPlayer::flipped() const {
    PuppetAnimation* puppet = EnsurePuppet();
    return puppet && puppet->flipX;
}

std::string_view PuppetAnimationPlayer::PlayingOn(int track) const {
    PuppetAnimation* puppet = EnsurePuppet();
    if (!puppet) return {};
    return puppet->CurrentAnimation(track);
}

// Searches this object first and then each parent, so the nearest controller wins. Null when the
// chain has none.
PlayerController* PuppetAnimationPlayer::controller() const {
    GameObject* o = &gameObject();
    while (o) {
        if (auto* c = o->GetComponent<PlayerController>()) return c;
        o = o->parent();
    }
    return nullptr;
}

// The same upward walk as controller(), for the movement component.
PlayerMovement* PuppetAnimationPlayer::movement() const {
    GameObject* o = &gameObject();
    while (o) {
        if (auto* m = o->GetComponent<PlayerMovement>()) return m;
        o = o->parent();
    }
    return nullptr;
}

// Returns false when nothing was started: no skeleton, an empty name, or an animation that is
// already playing.
bool PuppetAnimationPlayer::SetAnimation(std::string_view name, bool loop) {
    PuppetAnimation* puppet = EnsurePuppet();
    if (!puppet || name.empty()) return false;
    // Both tests are needed: currentAnimation is only a record of the last start, and the track
    // itself may have moved on or emptied since.
    if (name == currentAnimation && puppet->CurrentAnimation(kActionTrack) == name) return false;
    currentAnimation = std::string(name);
    puppet->SetTrackTimeScale(kActionTrack, 1.0f);
    return puppet->SetAnimation(kActionTrack, name, loop);
}

// An animation that is playing but not looping is started again as a loop; one that already loops
// keeps its position.
void PuppetAnimationPlayer::SetAnimation(std::string_view name, float timeScale) {
    PuppetAnimation* puppet = EnsurePuppet();
    if (!puppet || name.empty()) return;
    // Called every frame in the air: restarting would freeze the pose on its first key.
    if (!(name == currentAnimation && puppet->CurrentAnimation(kActionTrack) == name &&
          puppet->IsLooping(kActionTrack))) {
        currentAnimation = std::string(name);
        puppet->SetAnimation(kActionTrack, name, true);
    }
    // Outside the test above, so a new speed also reaches an animation that is already looping.
    puppet->SetTrackTimeScale(kActionTrack, timeScale);
}

void PuppetAnimationPlayer::SetAnimation(std::string_view name, float timeScale, bool loop) {
    PuppetAnimation* puppet = EnsurePuppet();
    if (!puppet || name.empty()) return;
    // Copied before the next lines overwrite currentAnimation, since this name has to be queued
    // afterwards. With run playing, a hurt starts at once and run is queued behind it; when run
    // comes back, OnTrackStart records it as current again.
    const std::string previous = currentAnimation;
    currentAnimation = std::string(name);
    puppet->SetAnimation(kActionTrack, name, loop);
    puppet->SetTrackTimeScale(kActionTrack, timeScale);
    // Nothing is queued when no animation was recorded or the same name is played again, as it
    // would only return to itself.
    if (!previous.empty() && previous != name) puppet->AddAnimation(kActionTrack, previous, true, kReturnDelay);
}

void PuppetAnimationPlayer::SetAnimationIdle() { SetAnimationIdle(idleAnimation); }

void PuppetAnimationPlayer::SetAnimationIdle(std::string_view name) {
    // The base track goes idle in either case; only the action track depends on the fire control.
    SetAnimationName(name);
    // While the fire control is held the fire pose owns track 1.
    if (!GameContext::isShooting) SetAnimation(name, true);
}

void PuppetAnimationPlayer::SetAnimationName(std::string_view name) {
    PuppetAnimation* puppet = EnsurePuppet();
    if (!puppet || name.empty()) return;
    // The same double test as on the action track. No start listener covers this track, so the
    // name is recorded by hand below.
    if (name == currentAnimationName && puppet->CurrentAnimation(kBaseTrack) == name) return;
    currentAnimationName = std::string(name);
    puppet->SetAnimation(kBaseTrack, name, true);
}

void PuppetAnimationPlayer::SetFlipX(bool flip) {
    PuppetAnimation* puppet = EnsurePuppet();
    // An unchanged direction stops here, so faceIsLeft is written only on a real turn.
    if (!puppet || puppet->flipX == flip) return;
    puppet->SetFlipX(flip);
    if (PlayerMovement* m = movement()) m->faceIsLeft = flip;
}

void PuppetAnimationPlayer::SetAnimationHurt(float seconds) {
    // A second hurt replaces the running blink; two routines at once would toggle the same phase,
    // and the older would clear isHurt too early.
    StopRoutine("HurtBlink");
    // Set here as well as cleared in EndBlink, so the hurt state holds from this call on.
    isHurt = true;
    StartRoutine("HurtBlink", HurtBlink(seconds));
}

// The step count rounds up: 0.12 s gives 2.4 + 0.999 = 3.399, so three steps and 0.15 s of
// blinking. Zero seconds gives no steps and goes straight to EndBlink.
Routine PuppetAnimationPlayer::HurtBlink(float seconds) {
    // Whole steps, so 0.5 s is ten toggles however the float sum would round.
    const int steps = static_cast<int>(seconds / kBlinkStep + 0.999f);
    for (int i = 0; i < steps; ++i) {
        // From the resting phase 1 the first step fades. An odd number of steps therefore ends
        // faded, and EndBlink has to restore the opacity.
        current = current == 1 ? 0 : 1;
        // Resolved on each step, because the skeleton may disappear during a wait.
        if (PuppetAnimation* puppet = puppet_.Get()) puppet->opacity = current == 1 ? 1.0f : kBlinkOpacity;
        co_await WaitSeconds(kBlinkStep);
    }
    EndBlink();
}

// Shared by the blink's normal end and OnDisable, so both leave the same resting state. It uses
// the cached handle directly, so switching off never starts a search or adds listeners.
void PuppetAnimationPlayer::EndBlink() {
    isHurt = false;
    current = 1;
    if (PuppetAnimation* puppet = puppet_.Get()) puppet->opacity = 1.0f;
}

// Matches exact sector numbers only; 0 and any unlisted angle, such as 20, get the level pose. The
// result refers to the setting itself, so it must not outlive this component.
const std::string& PuppetAnimationPlayer::FireAnimation(int sector, bool flame) const {
    switch (sector) {
        case 90: return flame ? fireAnimation90Flame : fireAnimation90;
        case 75: return flame ? fireAnimation75Flame : fireAnimation75;
        case 60: return flame ? fireAnimation60Flame : fireAnimation60;
        case 45: return flame ? fireAnimation45Flame : fireAnimation45;
        case 30: return flame ? fireAnimation30Flame : fireAnimation30;
        case 15: return flame ? fireAnimation15Flame : fireAnimation15;
        case 345: return flame ? fireAnimation345Flame : fireAnimation345;
        case 330: return flame ? fireAnimation330Flame : fireAnimation330;
        case 315: return flame ? fireAnimation315Flame : fireAnimation315;
        case 300: return flame ? fireAnimation300Flame : fireAnimation300;
        case 285: return flame ? fireAnimation285Flame : fireAnimation285;
        case 270: return flame ? fireAnimation270Flame : fireAnimation270;
        default: return flame ? fireAnimation0Flame : fireAnimation0;
    }
}

void PuppetAnimationPlayer::OnTrackStart(const std::string& animation) {
    // Also catches an animation coming back from the queue (the return after a hurt), so the
    // "already playing" test of SetAnimation keeps telling the truth.
    currentAnimation = animation;
    // Any other animation starting on the action track clears the flag, so a throw that is
    // interrupted before its bomb event does not leave it set.
    GameContext::isBomb = animation == throwBombAnimation;
}

// The first match wins, so the fixed names come before the configured ones. An empty setting
// switches its event off, which the empty() tests ensure even for an event without a name.
void PuppetAnimationPlayer::OnEvent(const std::string& event) {
    if (event == CombatNames::AnimationEvents::Shoot) {
        // Only raises a flag; the shot itself is not made here.
        GameContext::fireNow = true;
    } else if (event == CombatNames::AnimationEvents::Bomb) {
        if (PlayerController* c = controller()) c->SpawBomb();
        // Cleared at the release, before the throwing animation has ended; the end event then
        // reports completion separately.
        GameContext::isBomb = false;
    } else if (event == CombatNames::AnimationEvents::EndBomb) {
        if (PlayerController* c = controller()) c->ThrowBombComplete();
    } else if (!eventEndSkill.empty() && event == eventEndSkill) {
        // The skill takes effect before playingSkill is cleared and the player returns to idle.
        if (PlayerController* c = controller()) c->ActiveSkillNow();
        GameContext::playingSkill = false;
        if (PlayerMovement* m = movement()) m->SetPlayerIdle();
    } else if (!eventEndAnimWin.empty() && event == eventEndAnimWin) {
        world().services().Get<PlayerHud>().ShowDialogWin();
        // Loops the victory pose in place of the finished win animation while the dialog is up.
        SetAnimation(winIdleAnimation, true);
    } else if (!eventEndDie.empty() && event == eventEndDie) {
        world().services().Get<PlayerHud>().ShowDialogRevive();
    }
}

}  // namespace sv
