#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class PuppetAnimation;
struct PuppetEvent;

// Drives the skeleton of a pooled walker or gunner. It sits on a child of the enemy (its parent
// is `objParent`) beside the skeleton, plays animations by the names the template gives, and
// turns the skeleton's events into the enemy's actions: `eventShoot` sends "SpawBullet" and
// `eventEndDie` "TakeDie" to the enemy, and `eventEndHurt` gives back what the hurt flash
// covered. Animations started by name play on track 1; the skeleton's current animation name
// is track 0.
class PuppetAnimationEnemy : public Component {
public:
    static constexpr int kActionTrack = 1;
    static constexpr int kBaseTrack = 0;

    std::string_view TypeName() const override { return "PuppetAnimationEnemy"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Loops on track 1 unless it is already the current animation. The hurt animation plays
    // over the current one without replacing it, so its end event can give it back.
    void SetAnimation(std::string_view name);
    // Plays on track 1 from the start, whatever played before.
    void SetAnimation(std::string_view name, bool loop);
    void SetAnimation(int track, std::string_view name, bool loop);
    // Loops or plays once on track 1 at that speed.
    void SetAnimation(float timeScale, std::string_view name, bool loop);
    // The skeleton's track-0 animation, unless it is that already.
    void SetAnimationName(std::string_view name);
    // Mirrors the skeleton (the rigs are drawn facing right).
    void CheckFlip(bool isLeft);
    // Stops and restarts the skeleton's clock.
    void ActiveFreezing();
    void DisableFreezing();

    PuppetAnimation* skeleton() const;
    GameObject* parent() const { return objParent.Get(); }

    // Settings: animation names.
    std::string idleAnimation = "idle";
    std::string runAnimation = "run";
    std::string dieAnimation = "die";
    std::string hurtAnimation = "hurt";
    std::string shootAnimation = "shoot";
    std::string shootAnimation45 = "shoot45";
    std::string shootAnimation90 = "shoot90";
    std::string shootAnimation315 = "shoot315";
    std::string shootAnimation270 = "shoot270";
    std::string idleShootAnimation = "idleShoot";
    std::string idleShootAnimation45 = "idleShoot45";
    std::string idleShootAnimation90 = "idleShoot90";
    std::string idleShootAnimation315 = "idleShoot315";
    std::string idleShootAnimation270 = "idleShoot270";
    std::string jumpReadyAnimation = "jumpReady";
    std::string jumpUpAnimation = "jumpUp";
    std::string jumpDownAnimation = "jumpDown";
    std::string freezingAnimation = "freezing";
    // Settings: event names.
    std::string eventEndHurt = "endHurt";
    std::string eventShoot = "shoot";
    std::string eventEndShoot = "endShoot";
    std::string eventEndDie = "endDie";
    std::string eventEndJump1 = "endJump1";
    std::string eventEndJump3 = "endJump3";

    // State.
    std::string currentAnimation;      // last started on track 1 (the hurt flash aside)
    bool currentLoop = true;
    std::string currentAnimationName;  // track 0
    ObjectHandle objParent;

private:
    void OnEvent(const std::string& event);
    void PutBackCurrent();
    void Play(int track, std::string_view name, bool loop, float timeScale);

    mutable Ref<PuppetAnimation> puppet_;
    int listener_ = 0;
};

}  // namespace sv
