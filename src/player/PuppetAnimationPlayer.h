#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class PlayerController;
class PlayerMovement;
class PuppetAnimation;

// Drives the character's skeleton: the base track 0 carries the legs (idle, run, crouch) and
// the action track 1 everything laid over them (fire poses, jump, hurt, throws, death, win).
// It also turns the skeleton's animation events into game actions: "shoot" lets the gun fire,
// "bomb" and "endbomb" throw and finish a grenade, and the configured end events hand over to
// the skill, the victory dialog and the revive offer.
//
// The names of the animations and of the configured events are per-character settings; every
// rig under Rigs/Characters carries all of them.
class PuppetAnimationPlayer : public Component {
public:
    std::string_view TypeName() const override { return "PuppetAnimationPlayer"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays on track 1 at time scale 1, unless it is already what track 1 plays.
    bool SetAnimation(std::string_view name, bool loop);
    // Loops on track 1 at that time scale (only the time scale changes when it already plays).
    void SetAnimation(std::string_view name, float timeScale);
    // Plays on track 1, then the animation it replaced comes back, looping, 0.25 s after it ends.
    void SetAnimation(std::string_view name, float timeScale, bool loop);
    // Idle on the base track and, while the fire control is not held, on track 1 too.
    void SetAnimationIdle();
    void SetAnimationIdle(std::string_view name);
    // The base track's animation (looping).
    void SetAnimationName(std::string_view name);
    void SetFlipX(bool flip);
    // The hurt blink: the skeleton flickers for that long, and damage waits until it is over.
    void SetAnimationHurt(float seconds);

    // The fire pose for an aim sector (0, 15, ..., 90, 270, ..., 345), plain or with the flame gun.
    const std::string& FireAnimation(int sector, bool flame) const;
    PuppetAnimation* skeleton() const;
    bool flipped() const;
    // What a track of the skeleton plays now (empty when nothing).
    std::string_view PlayingOn(int track) const;

    // Settings: animation names.
    std::string idleAnimation = "idle";
    std::string idleAnimation2 = "idle2";
    std::string runAnimation = "run";
    std::string runAnimation2 = "run2";
    std::string walkBackAnimation = "walkBack";
    std::string fireAnimation90 = "fire90";
    std::string fireAnimation75 = "fire75";
    std::string fireAnimation60 = "fire60";
    std::string fireAnimation45 = "fire45";
    std::string fireAnimation30 = "fire30";
    std::string fireAnimation15 = "fire15";
    std::string fireAnimation0 = "fire0";
    std::string fireAnimation345 = "fire345";
    std::string fireAnimation330 = "fire330";
    std::string fireAnimation315 = "fire315";
    std::string fireAnimation300 = "fire300";
    std::string fireAnimation285 = "fire285";
    std::string fireAnimation270 = "fire270";
    std::string fireAnimation90Flame = "fire90Flame";
    std::string fireAnimation75Flame = "fire75Flame";
    std::string fireAnimation60Flame = "fire60Flame";
    std::string fireAnimation45Flame = "fire45Flame";
    std::string fireAnimation30Flame = "fire30Flame";
    std::string fireAnimation15Flame = "fire15Flame";
    std::string fireAnimation0Flame = "fire0Flame";
    std::string fireAnimation345Flame = "fire345Flame";
    std::string fireAnimation330Flame = "fire330Flame";
    std::string fireAnimation315Flame = "fire315Flame";
    std::string fireAnimation300Flame = "fire300Flame";
    std::string fireAnimation285Flame = "fire285Flame";
    std::string fireAnimation270Flame = "fire270Flame";
    std::string jumpAnimation = "jump";
    std::string jumpAnimation2 = "jump2";
    std::string lieIdleAnimation = "lieIdle";
    std::string lieDieAnimation = "lieDie";
    std::string lieFireAnimation = "lieFire";
    std::string lieFireFlameAnimation = "lieFireFlame";
    std::string dieAnimation = "die";
    std::string die2Animation = "die2";
    std::string throwBombAnimation = "throwBomb";
    std::string hurtAnimation = "hurt";
    std::string hurt2Animation = "hurt2";
    std::string knockBackAnimation = "knockBack";
    std::string skill1Animation = "skill1";
    std::string skill2Animation = "skill2";
    std::string winAnimation = "win";
    std::string winIdleAnimation = "winIdle";
    // Settings: event names.
    std::string eventEndAnimWin = "endWin";
    std::string eventEndDie = "endDie";
    std::string eventChangeGun2 = "changeGun2";
    std::string eventEndSkill = "endSkill";

    // State.
    std::string currentAnimation;      // last started on track 1
    std::string currentAnimationName;  // the base track's
    bool isHurt = false;
    int current = 1;  // blink phase: 1 opaque, 0 faded

private:
    void OnEvent(const std::string& event);
    void OnTrackStart(const std::string& animation);
    Routine HurtBlink(float seconds);
    void EndBlink();
    PlayerController* controller() const;
    PlayerMovement* movement() const;

    // The skeleton is found, and listened to, on first use.
    PuppetAnimation* EnsurePuppet() const;

    mutable Ref<PuppetAnimation> puppet_;
    mutable std::vector<int> listeners_;
};

}  // namespace sv
