#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"

namespace sv {

class BoxCollider2D;
class CharacterMover;
class PlayerController;
class PuppetAnimationPlayer;

// Runs, crouches, jumps and double-jumps the character through the character mover of its
// object, and stops it at the level's left and right boundaries. Horizontal speed eases towards
// the wanted speed (fast on the ground, slowly in the air); gravity is added every frame and the
// mover's resulting velocity is taken back, so walls, ceilings and landings shape the motion.
//
// The hit box (the "HealPlayer" child) changes shape with the pose: standing, crouching, jumping.
// A knock-back drives the horizontal motion at a fixed speed to its destination instead of the
// input, through the mover, so it still falls and still stops at walls.
class PlayerMovement : public Component {
public:
    static constexpr float kKnockBackSpeed = 14.0f;  // units per second

    std::string_view TypeName() const override { return "PlayerMovement"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void MoveLeft();
    void MoveRight();
    void Lay();
    // Jumps when on the ground or when the double jump is available.
    void JumpNow();
    void Jump();
    void SetPlayerIdle();
    void SetPlayerLayIdle();
    void SetFlipPlayer(bool isLeft);
    // Falls through one-way platforms on the next move.
    void IgnoreOneWay();
    // Remembers the character's run speed and standing hit box (after its data is applied).
    void InitStart();
    void SetAnimJump();
    void SetDefaulSizeBoxHealth();

    // No horizontal input.
    void Stop();
    // The knock-back's move to destination x, and its end; a new one replaces a running one.
    void StartKnockBack(float destinationX);
    void CancelKnockBack();
    bool knockBackRunning() const { return knockBackRunning_; }

    // A jaw or a snare: for that long the run is slower (`slowFactor` of its speed), or the
    // player cannot run or jump at all, though still aims and fires. A new hold lasts as long
    // as the longer of the two; both run on game time.
    void SlowFor(float seconds);
    void ImmobileFor(float seconds);
    bool isSlowed() const { return slowLeft_ > 0.0f; }
    bool isImmobile() const { return immobileLeft_ > 0.0f; }
    // What the run speed is multiplied by now.
    float HoldFactor() const;

    bool isGrounded() const;
    CharacterMover* mover() const;
    BoxCollider2D* boxHealth() const;

    // Settings (defaults tunable per character template).
    float gravity = -25.0f;
    float runSpeed = 3.5f;
    float walkSpeed = 2.0f;
    float groundDamping = 20.0f;
    float inAirDamping = 5.0f;
    float jumpHeight = 3.0f;
    float slowFactor = 0.45f;
    // End of the boundary probe, relative to the player; its x is kept on the facing side.
    Vec2 posCheckWall{0.6f, 0.9f};
    LayerMask layerBoundary = LayerBit(11);
    Vec2 offsetBoxHealthLay{0.0f, 0.3f};
    Vec2 sizeBoxHealthLay{1.0f, 0.7f};
    Vec2 offsetBoxHealthJump{0.2f, 0.6f};
    Vec2 sizeBoxHealthJump{0.5f, 0.8f};
    // Name of the child that shows the landing dust.
    std::string effectJumpComplete = "EffectJumpComplete";

    // State.
    float saveRunSpeed = 3.5f;
    float normalizedHorizontalSpeed = 0.0f;
    bool faceIsLeft = false;
    bool isMoving = false;
    bool isMoveLeft = false;
    bool isLay = false;
    bool isJumping = false;
    bool canMove = true;
    bool canDoubleJump = false;
    bool onItemMoving = false;
    bool needUpdate = true;
    Vec2 _velocity{};

    // Delayed step: the second jump becomes available.
    void EnableDoubleJump();

private:
    void Move(bool left);
    void ProbeBoundary();
    void Land();
    void ShowLandingEffect();
    void PlaceCheckWall(bool left);
    void SetHitBox(Vec2 offset, Vec2 size);
    void StandUp();
    bool StandingOnOneWay() const;
    PuppetAnimationPlayer* animation() const;
    PlayerController* controller() const;
    bool Alive() const;

    // Found on first use, so the order components and children are added in does not matter.
    mutable Ref<CharacterMover> mover_;
    mutable Ref<BoxCollider2D> boxHealth_;
    mutable Vec2 standOffset_{};
    mutable Vec2 standSize_{1.0f, 1.0f};
    ObjectHandle landingEffect_;
    Vec2 landingEffectLocal_{};
    bool knockBackRunning_ = false;
    float knockBackTarget_ = 0.0f;
    float knockBackTimeLeft_ = 0.0f;
    float slowLeft_ = 0.0f;
    float immobileLeft_ = 0.0f;
};

}  // namespace sv
