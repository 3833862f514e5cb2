/*
 * Turns run, crouch and jump requests into a velocity, hands it to the CharacterMover once per
 * frame and keeps the velocity that comes back. The input methods mostly set state, such as
 * normalizedHorizontalSpeed, _velocity.y and the pose flags, and Update turns it into motion.
 * needUpdate links air and ground: Update raises it while airborne and Land clears it, so the
 * landing work runs once per landing. GameContext flags decide whether input is accepted and which
 * animation plays, and each pose sets its own hit box through SetHitBox.
 */
#include "player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "core/GameContext.h"
#include "platform/BoxCollider2D.h"
#include "platform/CharacterMover.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "player/PlayerController.h"
#include "player/PlayerWeapons.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv {
namespace {

constexpr float kJumpAnimationSpeed = 2.0f;
constexpr float kDoubleJumpDelay = 0.2f;
// The second jump is a little lower than the first.
constexpr float kDoubleJumpHeightFactor = 1.2f;

bool NameIs(const std::string& name, std::string_view a, std::string_view b) { return name == a || name == b; }

// The visitor works on a 64-bit copy of the mask. The copy goes back only when reading, so saving
// leaves the mask untouched.
void ReflectMask(FieldVisitor& v, std::string_view name, LayerMask& mask) {
    std::int64_t value = mask;
    v.Field(name, value);
    if (v.IsReading()) mask = static_cast<LayerMask>(value);
}

bool GunFInHand() { return GameContext::currentGun == GameContext::GUN_F || GameContext::currentGun == GameContext::GUN_F_PLUS; }

}  // namespace

void PlayerMovement::Reflect(FieldVisitor& v) {
    v.Field("gravity", gravity);
    v.Field("runSpeed", runSpeed);
    v.Field("walkSpeed", walkSpeed);
    v.Field("groundDamping", groundDamping);
    v.Field("inAirDamping", inAirDamping);
    v.Field("jumpHeight", jumpHeight);
    v.Field("slowFactor", slowFactor);
    v.Field("posCheckWall", posCheckWall);
    ReflectMask(v, "layerBoundary", layerBoundary);
    v.Field("offsetBoxHealthLay", offsetBoxHealthLay);
    v.Field("sizeBoxHealthLay", sizeBoxHealthLay);
    v.Field("offsetBoxHealthJump", offsetBoxHealthJump);
    v.Field("sizeBoxHealthJump", sizeBoxHealthJump);
    v.Field("effectJumpComplete", effectJumpComplete);
}

const MessageTable& PlayerMovement::Messages() const {
    // The name EnableDoubleJump must match the string Jump passes to Invoke and CancelInvoke.
    static const MessageTable table{Answer<&PlayerMovement::EnableDoubleJump>("EnableDoubleJump"),
                                    Answer<&PlayerMovement::SetPlayerIdle>("SetPlayerIdle"),
                                    Answer<&PlayerMovement::JumpNow>("JumpNow")};
    return table;
}

// Move lowers runSpeed to walkSpeed for a backward step, so the full speed is kept separately to
// restore it.
void PlayerMovement::Awake() { saveRunSpeed = runSpeed; }

void PlayerMovement::Start() {
    if (!effectJumpComplete.empty()) {
        if (GameObject* effect = gameObject().FindChild(effectJumpComplete)) {
            // Handle and local offset are kept because ShowLandingEffect detaches the effect,
            // after which it is no longer among the player's children.
            landingEffect_ = effect->handle();
            landingEffectLocal_ = effect->transform().localPosition();
        }
    }
    PlaceCheckWall(faceIsLeft);
}

CharacterMover* PlayerMovement::mover() const {
    // A failed lookup is not remembered, so a mover added later is found by the next call.
    if (!mover_) {
        if (auto* m = gameObject().GetComponent<CharacterMover>()) mover_ = Ref<CharacterMover>(m->handle());
    }
    return mover_.Get();
}

BoxCollider2D* PlayerMovement::boxHealth() const {
    if (!boxHealth_) {
        // The hit box is the child tagged "HealPlayer"; the root's own box is the mover's body.
        for (GameObject* child : gameObject().children()) {
            if (!child->CompareTag("HealPlayer")) continue;
            if (auto* box = child->GetComponent<BoxCollider2D>()) {
                boxHealth_ = Ref<BoxCollider2D>(box->handle());
                // Its shape when first seen is the standing one.
                standOffset_ = box->offset();
                standSize_ = box->size();
                break;
            }
        }
    }
    return boxHealth_.Get();
}

bool PlayerMovement::isGrounded() const {
    CharacterMover* m = mover();
    return m && m->isGrounded();
}

PuppetAnimationPlayer* PlayerMovement::animation() const {
    return gameObject().GetComponent<PuppetAnimationPlayer>();
}

PlayerController* PlayerMovement::controller() const { return gameObject().GetComponent<PlayerController>(); }

bool PlayerMovement::Alive() const { return !GameContext::playerDie; }

// Must run while runSpeed and the hit box hold their standing values. Called during a backward
// step or a crouch, it would store walkSpeed or the low box as the normal state.
void PlayerMovement::InitStart() {
    saveRunSpeed = runSpeed;
    if (BoxCollider2D* box = boxHealth()) {
        standOffset_ = box->offset();
        standSize_ = box->size();
    }
}

// ---------------------------------------------------------------- every frame

void PlayerMovement::Update() {
    CharacterMover* m = mover();
    if (!m) return;
    const float dt = time().deltaTime;
    // The knock-back below divides by dt, so a frame without game time must stop here.
    if (dt <= 0.0f) return;

    // Probing comes first, so a boundary clears the wanted speed before this frame's velocity is
    // worked out.
    ProbeBoundary();

    const bool grounded = m->isGrounded();
    PuppetAnimationPlayer* anim = animation();
    if (!grounded) {
        needUpdate = true;
        if (GameContext::isShooting) world().services().Get<PlayerWeapons>().DisableEffecSpawBullet(gameObject());
        if (anim) {
            if (Alive()) anim->SetAnimation(anim->jumpAnimation, kJumpAnimationSpeed);
            else if (!GameContext::isPlayAnimDie) anim->SetAnimation(anim->die2Animation, false);
        }
    } else if (needUpdate) {
        // needUpdate starts out true, so a player who begins on the ground also passes through
        // Land once.
        Land();
    }

    if (Engine* engine = Engine::Of(world()); engine && engine->input().KeyPressed(Key::Space)) {
        // Through the jump button's rules, so the key cannot jump a dead or winning player.
        if (PlayerController* c = controller()) c->OnDownButtonJump();
        else JumpNow();
    }

    if (knockBackRunning_) {
        const float remaining = knockBackTarget_ - transform().position().x;
        // The last step is cut to the distance left. At dt 0.02 a full step is 0.28 units; with
        // 0.1 left the velocity becomes 5 instead of 14 and the push ends on its target.
        const float step = std::min(std::abs(remaining), kKnockBackSpeed * dt);
        _velocity.x = (remaining < 0.0f ? -step : step) / dt;
    } else {
        const float damping = grounded ? groundDamping : inAirDamping;
        const float wanted = normalizedHorizontalSpeed * runSpeed * HoldFactor();
        // Closes a share of the gap to the wanted speed. At dt 0.02 and default damping that is
        // 0.4 on the ground and 0.1 in the air, so a standing start towards 3.5 gives 1.4 after
        // one frame. The clamp prevents overshooting on long frames, on the ground those above
        // 0.05 seconds.
        _velocity.x += (wanted - _velocity.x) * std::clamp(damping * dt, 0.0f, 1.0f);
    }
    // The holds run down after HoldFactor was read, so outside a knock-back even a hold shorter
    // than a frame slows one frame of running.
    slowLeft_ = std::max(0.0f, slowLeft_ - dt);
    immobileLeft_ = std::max(0.0f, immobileLeft_ - dt);
    _velocity.y += gravity * dt;
    m->Move(_velocity * dt, dt);
    _velocity = m->velocity();

    if (knockBackRunning_) {
        knockBackTimeLeft_ -= dt;
        const bool arrived = std::abs(knockBackTarget_ - transform().position().x) < 1e-4f;
        // A wall in the way ends the push when it would have arrived.
        if (arrived || knockBackTimeLeft_ <= 0.0f) {
            knockBackRunning_ = false;
            _velocity.x = 0.0f;
            if (PlayerController* c = controller()) c->EndKnockBack();
            else GameContext::playerKnockBack = false;
        }
    }
}

void PlayerMovement::ProbeBoundary() {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) {
        canMove = true;
        return;
    }
    const Vec2 at = transform().position();
    // The probe is a level line from the player's centre x to the facing side, by default 0.6
    // units long and 0.9 above the player's position.
    const Vec2 from{at.x, at.y + posCheckWall.y};
    const Vec2 to = at + posCheckWall;
    // Triggers are included, so a boundary may be a trigger collider that blocks nothing by
    // itself.
    RaycastHit2D hit = physics->Linecast(from, to, layerBoundary, QueryTriggers::Include);
    if (!hit) {
        canMove = true;
        return;
    }
    const std::string& name = hit.collider->gameObject().name();
    // Running away from a boundary stays possible: at the left one a speed of 1 is let through, at
    // the right one a speed of -1.
    const bool leftStop = NameIs(name, "BoundaryLeft", "Boundary Left") && normalizedHorizontalSpeed != 1.0f;
    const bool rightStop = NameIs(name, "BoundaryRight", "Boundary Right") && normalizedHorizontalSpeed != -1.0f;
    // Other hits leave canMove as it was: a collider with a different name neither stops the
    // player nor frees one already stopped.
    if (leftStop || rightStop) {
        normalizedHorizontalSpeed = 0.0f;
        _velocity.x = 0.0f;
        canMove = false;
    }
}

void PlayerMovement::Land() {
    needUpdate = false;
    _velocity.y = 0.0f;
    if (PuppetAnimationPlayer* anim = animation(); anim && Alive()) {
        // SetPlayerIdle sets no animation once the mission is complete, so a player who wins in
        // the air gets the win animation here.
        if (GameContext::isMissionComplete) anim->SetAnimation(anim->winAnimation, false);
        else anim->SetAnimation(isMoving ? anim->runAnimation : anim->idleAnimation, true);
    }
    isJumping = false;
    ShowLandingEffect();
    SetDefaulSizeBoxHealth();
}

void PlayerMovement::ShowLandingEffect() {
    GameObject* effect = landingEffect_.Get();
    if (!effect) return;
    // Back to the feet, then left behind where the player landed while it plays.
    effect->SetParent(&gameObject(), false);
    effect->transform().SetLocalPosition(landingEffectLocal_);
    effect->SetParent(nullptr, true);
    // Switching off and on starts the effect anew even if the last landing left it active.
    effect->SetActive(false);
    effect->SetActive(true);
}

// ---------------------------------------------------------------- input

void PlayerMovement::MoveLeft() { Move(true); }
void PlayerMovement::MoveRight() { Move(false); }

void PlayerMovement::Move(bool left) {
    if (GameContext::playingSkill) return;
    // Turning the probe is what frees a player held at a boundary: the next ProbeBoundary looks
    // the other way and, if it hits nothing, sets canMove again.
    PlaceCheckWall(left);
    if (canMove) normalizedHorizontalSpeed = left ? -1.0f : 1.0f;
    if (isLay) {
        StandUp();
        if (PlayerController* c = controller(); c && !c->isManualFire) c->isAutoFire = true;
    }
    // In the air the run flags, animation and facing stay as they are. The wanted speed is set
    // above, so steering still works.
    if (!isGrounded()) return;
    isMoving = true;
    isMoveLeft = left;

    PuppetAnimationPlayer* anim = animation();
    // The character turns with the move only when no shot, bomb or jump is under way and shooting
    // is disabled; otherwise the facing belongs to the aim.
    if (!GameContext::isShooting && !GameContext::isBomb && !isJumping && GameContext::isDisableShooting) {
        if (anim) {
            anim->SetAnimationName(anim->runAnimation);
            anim->SetAnimation(anim->runAnimation, true);
        }
        SetFlipPlayer(left);
        world().services().Get<PlayerWeapons>().SetDirectionPosSpawBullet(gameObject(), left);
    } else if (GameContext::isShooting) {
        // While shooting, the facing stays on the aim. Facing right and moving left is a backward
        // step, with walkBackAnimation and by default speed 2 instead of 3.5.
        const bool forward = faceIsLeft == left;
        if (anim) anim->SetAnimationName(forward ? anim->runAnimation2 : anim->walkBackAnimation);
        runSpeed = forward ? saveRunSpeed : walkSpeed;
    } else if (anim) {
        // Just after firing the character keeps facing where it shot; the legs follow the move.
        anim->SetAnimationName(faceIsLeft == left ? anim->runAnimation : anim->walkBackAnimation);
    }
}

void PlayerMovement::Lay() {
    if (!isGrounded() || GameContext::playingSkill) return;
    Stop();
    isMoving = false;
    isLay = true;
    world().services().Get<PlayerWeapons>().SetLayPositionBulletForGun(gameObject());
    if (PuppetAnimationPlayer* anim = animation()) {
        anim->SetAnimationName(anim->lieIdleAnimation);
        if (GameContext::isShooting) {
            anim->SetAnimation(GunFInHand() ? anim->lieFireFlameAnimation : anim->lieFireAnimation, true);
        } else {
            anim->SetAnimation(anim->lieIdleAnimation, true);
        }
    }
    SetHitBox(offsetBoxHealthLay, sizeBoxHealthLay);
}

// Undoes the muzzle position and hit box set by Lay. The animation is left to the caller.
void PlayerMovement::StandUp() {
    isLay = false;
    world().services().Get<PlayerWeapons>().SetDefaulPosBullet(gameObject());
    SetDefaulSizeBoxHealth();
}

void PlayerMovement::SlowFor(float seconds) { slowLeft_ = std::max(slowLeft_, seconds); }

void PlayerMovement::ImmobileFor(float seconds) { immobileLeft_ = std::max(immobileLeft_, seconds); }

float PlayerMovement::HoldFactor() const {
    // Being held fast wins over being slowed. With the defaults a slowed run is 3.5 * 0.45 = 1.575
    // units per second.
    if (immobileLeft_ > 0.0f) return 0.0f;
    return slowLeft_ > 0.0f ? std::clamp(slowFactor, 0.0f, 1.0f) : 1.0f;
}

void PlayerMovement::JumpNow() {
    // Tested before the jump, because Jump would stand the crouching player up and take off
    // instead of dropping.
    if (isGrounded() && isLay && StandingOnOneWay()) {
        // Down and jump on a one-way platform drops through it.
        StandUp();
        if (PuppetAnimationPlayer* anim = animation()) anim->SetAnimationName(anim->idleAnimation);
        IgnoreOneWay();
        return;
    }
    if (isGrounded() || canDoubleJump) Jump();
}

void PlayerMovement::Jump() {
    if (GameContext::playingSkill || immobileLeft_ > 0.0f) return;
    if (isGrounded()) {
        if (isLay) {
            StandUp();
            if (PuppetAnimationPlayer* anim = animation()) anim->SetAnimationName(anim->idleAnimation);
        }
        SetHitBox(offsetBoxHealthJump, sizeBoxHealthJump);
        // Drops a second jump left unused from an earlier take-off; it becomes available again
        // after the delay below.
        canDoubleJump = false;
        isJumping = true;
        // A landing not yet processed this frame must not eat the take-off.
        needUpdate = false;
        // Take-off speed for a peak of jumpHeight: sqrt(2 * 3 * 25) is about 12.25 with the
        // defaults. The max yields 0 instead of the root of a negative number if gravity is not
        // downward.
        _velocity.y = std::sqrt(std::max(0.0f, 2.0f * jumpHeight * -gravity));
        SetAnimJump();
        // A call still pending from the previous jump would allow the second jump less than 0.2
        // seconds after this take-off.
        CancelInvoke("EnableDoubleJump");
        Invoke("EnableDoubleJump", kDoubleJumpDelay);
    } else if (canDoubleJump) {
        canDoubleJump = false;
        // Replaces the current vertical speed, so a fall does not weaken the jump. The defaults
        // give sqrt(1.2 * 3 * 25), about 9.49, which rises 1.8 units from this point.
        _velocity.y = std::sqrt(std::max(0.0f, kDoubleJumpHeightFactor * jumpHeight * -gravity));
    }
}

void PlayerMovement::EnableDoubleJump() { canDoubleJump = true; }

void PlayerMovement::SetAnimJump() {
    if (PuppetAnimationPlayer* anim = animation()) anim->SetAnimation(anim->jumpAnimation, kJumpAnimationSpeed);
}

void PlayerMovement::Stop() { normalizedHorizontalSpeed = 0.0f; }

void PlayerMovement::SetPlayerIdle() {
    if (GameContext::playingSkill) return;
    Stop();
    PlaceCheckWall(faceIsLeft);
    isMoving = false;
    isMoveLeft = false;
    // Ends the slower pace of a backward step.
    runSpeed = saveRunSpeed;
    if (isLay) StandUp();
    else SetDefaulSizeBoxHealth();
    // In the air, after death or after a win the state is still reset, but the jump, death or win
    // animation must not be replaced.
    if (isGrounded() && Alive() && !GameContext::isMissionComplete) {
        if (PuppetAnimationPlayer* anim = animation()) anim->SetAnimationIdle();
    }
}

// Ends a run without leaving the crouch: isLay and the low hit box stay, whereas SetPlayerIdle
// stands the player up.
void PlayerMovement::SetPlayerLayIdle() {
    Stop();
    isMoving = false;
    runSpeed = saveRunSpeed;
    if (GameContext::isMissionComplete || !Alive()) return;
    if (PuppetAnimationPlayer* anim = animation()) {
        anim->SetAnimationName(anim->lieIdleAnimation);
        anim->SetAnimation(anim->lieIdleAnimation, true);
    }
}

void PlayerMovement::SetFlipPlayer(bool isLeft) {
    if (PuppetAnimationPlayer* anim = animation()) anim->SetFlipX(isLeft);
    faceIsLeft = isLeft;
    PlaceCheckWall(isLeft);
}

void PlayerMovement::IgnoreOneWay() {
    if (CharacterMover* m = mover()) m->ignoreOneWayPlatformsThisFrame = true;
}

void PlayerMovement::SetDefaulSizeBoxHealth() { SetHitBox(standOffset_, standSize_); }

// Offsets are given for facing right: the default jump offset of 0.2, 0.6 becomes -0.2, 0.6 when
// facing left. Unchanged values are not written to the collider again.
void PlayerMovement::SetHitBox(Vec2 offset, Vec2 size) {
    BoxCollider2D* box = boxHealth();
    if (!box) return;
    // The box leans the way the character faces.
    const Vec2 facing{faceIsLeft ? -offset.x : offset.x, offset.y};
    if (!(box->offset() == facing)) box->SetOffset(facing);
    if (!(box->size() == size)) box->SetSize(size);
}

void PlayerMovement::PlaceCheckWall(bool left) {
    // The absolute value makes repeated calls give the same result, whichever sign the loaded
    // setting had.
    posCheckWall.x = left ? -std::abs(posCheckWall.x) : std::abs(posCheckWall.x);
}

bool PlayerMovement::StandingOnOneWay() const {
    CharacterMover* m = mover();
    if (!m || m->oneWayPlatformMask == 0) return false;
    for (const RaycastHit2D& hit : m->hitsThisMove()) {
        // Keeps only surfaces tilted less than 60 degrees from level, so touching the side of a
        // platform does not count as standing on it.
        if (!hit.collider || hit.normal.y <= 0.5f) continue;
        if (m->oneWayPlatformMask & LayerBit(hit.collider->gameObject().layer())) return true;
    }
    return false;
}

// ---------------------------------------------------------------- knock-back

void PlayerMovement::StartKnockBack(float destinationX) {
    knockBackTarget_ = destinationX;
    // The time the push needs when nothing is in the way: 7 units at 14 per second give 0.5
    // seconds. Update ends it then, even if a wall kept the player short of the target.
    knockBackTimeLeft_ = std::abs(destinationX - transform().position().x) / kKnockBackSpeed;
    knockBackRunning_ = true;
    // Clears the wanted speed, so the run from before the hit does not resume by itself
    // afterwards.
    Stop();
}

// Ends the motion only. Unlike an arrival in Update, it neither tells the controller nor changes
// playerKnockBack, so that stays with the caller. Vertical speed is kept and a fall goes on.
void PlayerMovement::CancelKnockBack() {
    if (!knockBackRunning_) return;
    knockBackRunning_ = false;
    _velocity.x = 0.0f;
}

}  // namespace sv
