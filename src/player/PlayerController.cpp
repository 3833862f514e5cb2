/*
 * Turns stick, button and trigger events into calls on the player's movement, animation, health
 * and weapons. The fire stick's handlers mostly set flags and an angle; Update reads these every
 * frame and does the actual firing. The static GameContext flags for pause, death, knock-back and
 * mission end gate most entry points, so whatever interrupts an action must also leave those flags
 * right. Delayed steps run through Invoke or a routine, and a new touch cancels the ones that
 * would disturb it.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "core/DailyMissionContext.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/LevelSession.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "player/AutoAim.h"
#include "player/Bomb.h"
#include "player/DrawLine.h"
#include "player/HealPlayerManager.h"
#include "player/PitRespawn.h"
#include "player/Player.h"
#include "player/PlayerGordon.h"
#include "player/PlayerHud.h"
#include "player/PlayerMeii.h"
#include "player/PlayerMovement.h"
#include "player/PlayerWeapons.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv {
namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
constexpr float kAutoFireDelay = 0.005f;
constexpr float kFindNextTargetDelay = 0.25f;
constexpr float kDisableShootingDelay = 0.5f;
constexpr int kAbyssDamage = 20;
// UIGameScreenManager.ACTION_PLAYER
constexpr int kCooldownThrowBomb = 1;
constexpr int kCooldownSkill = 2;

// fmod keeps the sign of its input, so negative results are shifted up one turn: -90 becomes 270,
// while 725 becomes 5.
float Degrees0To360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}

// atan2 takes y first and answers in -180 to 180 degrees once converted; a stick pulled straight
// down, (0, -1), gives -90 and comes out as 270.
float StickAngle(Vec2 v) { return Degrees0To360(std::atan2(v.y, v.x) * kRadiansToDegrees); }

}  // namespace

void PlayerController::Reflect(FieldVisitor& v) {
    // The enum travels through an int, and is copied back only when reading. The clamp keeps a
    // stored value inside the four characters: 7 becomes Lucas and -1 becomes Meii.
    int character = static_cast<int>(currentCharacter);
    v.Field("currentCharacter", character);
    if (v.IsReading()) currentCharacter = static_cast<Character>(std::clamp(character, 0, 3));
    v.Field("joystickFireRotateX", joystickFireRotateX);
    v.Field("posSpawBomb", posSpawBomb);
    v.Field("positionPlayer", positionPlayer);
    v.Field("shield", shield);
}

const MessageTable& PlayerController::Messages() const {
    // The three names passed to Invoke in this file, DelaySetAutoFire, DelayFindNextTarget and
    // DisableImmortal, are spelled the same here; keep the strings in step when renaming a method.
    static const MessageTable table{
        Answer<&PlayerController::DelaySetAutoFire>("DelaySetAutoFire"),
        Answer<&PlayerController::DelayFindNextTarget>("DelayFindNextTarget"),
        Answer<&PlayerController::DisableImmortal>("DisableImmortal"),
        Answer<&PlayerController::PlayerDie>("PlayerDie"),
        Answer<&PlayerController::SetImmortal>("SetImmortal"),
        Answer<&PlayerController::StopFire>("StopFire"),
        Answer<&PlayerController::SetPlayerIdle>("SetPlayerIdle"),
        Answer<&PlayerController::MissionComplete>("MissionComplete"),
        Answer<&PlayerController::RebornPlayer>("RebornPlayer"),
        Answer<&PlayerController::SpawBomb>("SpawBomb"),
        Answer<&PlayerController::ThrowBombComplete>("ThrowBombComplete"),
        Answer<&PlayerController::ActiveSkillNow>("ActiveSkillNow"),
        Answer<&PlayerController::SetFireWhenLayIsFail>("SetFireWhenLayIsFail"),
    };
    return table;
}

void PlayerController::Start() {
    // With an empty name or no such child the handle stays unset, and SetShieldShown then does
    // nothing.
    if (!shield.empty()) {
        if (GameObject* s = gameObject().FindChild(shield)) shieldObject_ = s->handle();
    }
    // An immunity granted before Start has run keeps its shield visible.
    if (!isImmortal) SetShieldShown(false);
}

namespace {

template <class T>
T* Cached(Ref<T>& ref, const GameObject& owner, bool inChildren) {
    // Only a successful search is stored, so a component that is added later is still found by a
    // later call. Until then the result is null, which callers have to check.
    if (!ref) {
        T* found = inChildren ? owner.GetComponentInChildren<T>(true) : owner.GetComponent<T>();
        if (found) ref = Ref<T>(found->handle());
    }
    return ref.Get();
}

}  // namespace

Player* PlayerController::player() const { return Cached(player_, gameObject(), false); }
PlayerMovement* PlayerController::movement() const { return Cached(movement_, gameObject(), false); }
PuppetAnimationPlayer* PlayerController::animation() const { return Cached(animation_, gameObject(), false); }
// The health sits on the hit box, a child.
HealPlayerManager* PlayerController::health() const { return Cached(health_, gameObject(), true); }

// Offsets are written for a player facing right and mirrored in x for the left. With the player at
// (10, 2), the grenade offset (0.45, 1.25) gives (10.45, 3.25) facing right and (9.55, 3.25)
// facing left.
Vec2 PlayerController::WorldPoint(Vec2 local) const {
    PlayerMovement* m = movement();
    const bool left = m && m->faceIsLeft;
    return transform().position() + Vec2{left ? -local.x : local.x, local.y};
}

float PlayerController::StraightAhead() const {
    PlayerMovement* m = movement();
    return m && m->faceIsLeft ? 180.0f : 0.0f;
}

// A handle can still resolve while its object is waiting to be destroyed or is inactive; such a
// target no longer counts, and AimAngle falls back to straight ahead.
bool PlayerController::HasLiveTarget() const {
    GameObject* target = currentTarget.Get();
    return target && !target->destroyPending() && target->activeInHierarchy();
}

// Measures from the aim origin above the player's position, not from the position itself. With the
// default origin and the player at (0, 0), a target at (3, 4.05) lies (3, 3) away and gives 45
// degrees.
float PlayerController::AimAngle() const {
    if (!HasLiveTarget()) return StraightAhead();
    const Vec2 from = WorldPoint(positionPlayer);
    const Vec2 to = currentTarget.Get()->transform().position();
    if (aimAhead) {
        // Whoever steers by keys turns by them: a target behind is left for when they turn round,
        // rather than the hero walking backwards at it.
        PlayerMovement* m = movement();
        const bool left = m && (m->isMoving ? m->isMoveLeft : m->faceIsLeft);
        // The product is negative when the target is behind: 2 units to the left of a player
        // turned right gives -2, so the shot goes level at 0 degrees. A target exactly above gives
        // 0 and is still aimed at.
        if ((to.x - from.x) * (left ? -1.0f : 1.0f) < 0.0f) return left ? 180.0f : 0.0f;
    }
    return StickAngle(to - from);
}

// ---------------------------------------------------------------- firing every frame

void PlayerController::Update() {
    if (GameContext::isMissionComplete || GameContext::isPause || GameContext::playerKnockBack) return;
    if (!isTouchDown || GameContext::playingSkill || GameContext::playerDie) return;
    PlayerMovement* m = movement();
    // Crouching fire comes before both aim modes. Automatic aim recomputes the angle each frame,
    // while manual aim reuses the one OnJoystickFire stored last. A held stick with neither flag
    // set fires nothing.
    if (m && m->isLay) {
        world().services().Get<PlayerWeapons>().LayFire(gameObject());
    } else if (isAutoFire) {
        angle = AimAngle();
        world().services().Get<PlayerWeapons>().Fire(gameObject(), angle);
    } else if (isManualFire) {
        world().services().Get<PlayerWeapons>().Fire(gameObject(), angle);
    }
}

// ---------------------------------------------------------------- movement stick

PlayerController::MoveSector PlayerController::SectorForAngle(float degrees) {
    // Both limits of the lower sector belong to Down: 300 fails the test for Right and 220 fails
    // the one for Left. Normalizing first lets -30 count as 330, which is Right.
    const float a = Degrees0To360(degrees);
    if (a == 90.0f) return MoveSector::None;
    if (a < 90.0f || a > 300.0f) return MoveSector::Right;
    if (a < 220.0f) return MoveSector::Left;
    return MoveSector::Down;
}

PlayerController::MoveSector PlayerController::OnJoystickMove(Vec2 v, float* angleOut) {
    if (GameContext::playerKnockBack || GameContext::isMissionComplete || GameContext::isPause) return MoveSector::None;
    // A stick at rest has no direction; it is not "right".
    if (v.x == 0.0f && v.y == 0.0f) return MoveSector::None;
    const float a = StickAngle(v);
    // Written only after the early returns, so an ignored stick leaves the caller's value as it
    // was; a sector of None from a real direction still reports its angle.
    if (angleOut) *angleOut = a;
    const MoveSector sector = SectorForAngle(a);
    if (PlayerMovement* m = movement()) {
        switch (sector) {
            case MoveSector::Right: m->MoveRight(); break;
            case MoveSector::Left: m->MoveLeft(); break;
            case MoveSector::Down: m->Lay(); break;
            case MoveSector::None: break;
        }
    }
    return sector;
}

void PlayerController::OnJoystickMoveEnd() {
    if (GameContext::isMissionComplete || GameContext::isPause || GameContext::playerDie) return;
    if (!GameContext::isShooting) GameContext::isDisableShooting = true;
    if (PlayerMovement* m = movement()) m->SetPlayerIdle();
    // OnJoystickFire clears automatic fire while the player lies down, and letting go of the
    // movement stick brings it back. The flag alone shoots nothing, because Update also requires
    // isTouchDown.
    if (!isManualFire) isAutoFire = true;
}

// ---------------------------------------------------------------- fire stick

void PlayerController::OnJoystickFireTouchStart() {
    // The routine left by the previous release would otherwise wake up to half a second later and
    // set isDisableShooting in the middle of this new burst.
    StopRoutine("DelayDisableShooting");
    GameContext::isShooting = true;
    GameContext::isDisableShooting = false;
    isTouchDown = true;
    CancelInvoke("DelaySetAutoFire");
    Invoke("DelaySetAutoFire", kAutoFireDelay);
}

void PlayerController::DelaySetAutoFire() {
    PlayerMovement* m = movement();
    // The state is tested again because it may have changed during the delay: the stick may be
    // released, dragged far enough for manual aim, or the player may be lying down.
    if ((!m || !m->isLay) && isTouchDown && !isJoystickFireMove) isAutoFire = true;
}

void PlayerController::OnJoystickFire(Vec2 v) {
    PlayerMovement* m = movement();
    if (m && m->isLay) {
        isAutoFire = false;
        return;
    }
    // Under automatic fire the angle belongs to Update, which takes it from AimAngle, so a small
    // drag must not overwrite it.
    if (!isAutoFire) angle = StickAngle(v);
    // Once manual, the aim stays manual even when the stick drifts back under the threshold; only
    // a release or StopFire clears the flag.
    if (isManualFire) {
        if (auto* line = gameObject().GetComponent<DrawLine>()) line->GetEnemy();
        return;
    }
    // The drag's length, not each axis: a stick pushed fully to 45 degrees reads 0.71 on both
    // axes and must aim as well as one pushed straight up.
    if (v.LengthSquared() > joystickFireRotateX * joystickFireRotateX) {
        // Squared lengths are compared, so the default 0.9 means 0.81: a drag of (0.6, 0.6) gives
        // 0.72 and stays automatic, (0.7, 0.7) gives 0.98 and switches to manual.
        isAutoFire = false;
        isManualFire = true;
        // Also keeps a DelaySetAutoFire still pending from the touch from turning automatic fire
        // back on.
        isJoystickFireMove = true;
        // From this frame on the shots follow the stick.
        angle = StickAngle(v);
        // The matching true is sent by DelayFindNextTarget, 0.25 seconds after the release, or at
        // once by StopFire.
        world().services().Get<AutoAim>().SetNeedSetNextTargetAttack(gameObject(), false);
    }
}

void PlayerController::OnJoystickFireTouchUp() {
    GameContext::isShooting = false;
    if (auto* line = gameObject().GetComponent<DrawLine>()) line->DisableObjLine();
    isAutoFire = false;
    isManualFire = false;
    isJoystickFireMove = false;
    isTouchDown = false;
    // Quick taps restart the delay instead of stacking calls, so the wait is counted from the
    // latest release.
    CancelInvoke("DelayFindNextTarget");
    Invoke("DelayFindNextTarget", kFindNextTargetDelay);
    PlayerMovement* m = movement();
    if (m) m->runSpeed = m->saveRunSpeed;
    // The flame pose is set only for a living player who is neither jumping nor lying down, so
    // those animations are not replaced.
    if (!GameContext::playerDie && !GameContext::isMissionComplete && m && !m->isJumping && !m->isLay) {
        world().services().Get<PlayerWeapons>().SetAnimFireGunFlame(gameObject(), AimAngle());
    }
    world().services().Get<PlayerWeapons>().DisableFire(gameObject());
    StopRoutine("DelayDisableShooting");
    // A player who is not moving has isDisableShooting set at once; for a running one it is left
    // to the routine below, half a second later.
    if (!m || !m->isMoving) GameContext::isDisableShooting = true;
    StartRoutine("DelayDisableShooting", DelayDisableShooting());
}

Routine PlayerController::DelayDisableShooting() {
    co_await WaitSeconds(kDisableShootingDelay);
    GameContext::isDisableShooting = true;
    angle = StraightAhead();
    // Movement is read after the wait, so the pose fits what the player is doing by then: lying
    // gets the lying idle, standing gets the normal idle, and a running player is left alone.
    if (PlayerMovement* m = movement()) {
        if (m->isLay) m->SetPlayerLayIdle();
        else if (!m->isMoving) m->SetPlayerIdle();
    }
    world().services().Get<PlayerWeapons>().SetAnglePosSpawBullet(gameObject(), 0.0f);
}

void PlayerController::DelayFindNextTarget() {
    world().services().Get<AutoAim>().SetNeedSetNextTargetAttack(gameObject(), true);
}

// Clears the same flags as a release of the fire stick, but without its delays or flame pose, and
// lets the target search resume immediately. It does not call the weapons' DisableFire; StopFiring
// does both, weapons first.
void PlayerController::StopFire() {
    GameContext::isDisableShooting = true;
    angle = StraightAhead();
    world().services().Get<PlayerWeapons>().SetAnglePosSpawBullet(gameObject(), 0.0f);
    GameContext::isShooting = false;
    world().services().Get<AutoAim>().SetNeedSetNextTargetAttack(gameObject(), true);
    if (auto* line = gameObject().GetComponent<DrawLine>()) line->DisableObjLine();
    isAutoFire = false;
    isManualFire = false;
    isJoystickFireMove = false;
    isTouchDown = false;
    if (PlayerMovement* m = movement()) m->runSpeed = m->saveRunSpeed;
}

void PlayerController::StopFiring() {
    world().services().Get<PlayerWeapons>().DisableFire(gameObject());
    StopFire();
}

void PlayerController::SetFireWhenLayIsFail() {
    if (!isManualFire) isAutoFire = true;
}

// ---------------------------------------------------------------- buttons

void PlayerController::OnDownButtonJump() {
    if (GameContext::playerDie || GameContext::isMissionComplete || GameContext::isPause ||
        GameContext::playerKnockBack) {
        return;
    }
    if (PlayerMovement* m = movement()) m->JumpNow();
}

void PlayerController::OnDownButtonBomb() {
    if (GameContext::playerDie || GameContext::isMissionComplete || GameContext::isPause ||
        GameContext::playerKnockBack || GameContext::isCooldownBomb || GameContext::playingSkill) {
        return;
    }
    PlayerMovement* m = movement();
    if (!m) return;
    // On the ground this only starts the throw animation, and the grenade appears when the
    // animation's event calls SpawBomb. In the air no animation is played and SpawBomb is called
    // directly.
    if (m->isGrounded()) {
        if (GameContext::isShooting || m->isLay) return;
        // The aim angle is handed over before the throw starts, because SpawBomb later takes both
        // the spawn point and the throwing side from faceIsLeft.
        world().services().Get<PlayerWeapons>().CheckFlipPlayer(gameObject(), AimAngle());
        if (PuppetAnimationPlayer* anim = animation()) anim->SetAnimation(anim->throwBombAnimation, 1.0f);
        return;
    }
    if (!GameContext::isShooting && !GameContext::isBomb) SpawBomb();
}

void PlayerController::SpawBomb() {
    PlayerMovement* m = movement();
    // Checked here as well as in the button handler, since the player may have crouched between
    // the start of the animation and its event.
    if (m && m->isLay) return;
    GameObject* grenade = GameUtil::objectPoolSpawn(world(), CombatNames::Pools::ObjectPool,
                                                   CombatNames::Templates::Grenade, WorldPoint(posSpawBomb));
    if (!grenade) {
        // Nothing was thrown, so nothing is spent or counted.
        Log::Warning("no grenade to throw from the pool");
        return;
    }
    DailyMissionContext::numberGrenade += 1;
    world().services().Get<PlayerHud>().SetCooldown(kCooldownThrowBomb);
    if (auto* bomb = grenade->GetComponent<Bomb>()) {
        // The side is set before ThrowBomb, as a grenade taken from the pool may still hold the
        // side of an earlier throw.
        bomb->playerIsLeft = m && m->faceIsLeft;
        bomb->ThrowBomb();
    }
    world().services().Get<LevelSession>().MinusBomb();
}

void PlayerController::ThrowBombComplete() {
    PlayerMovement* m = movement();
    if (!m) return;
    if (!m->isMoving) {
        m->SetPlayerIdle();
        return;
    }
    // The throw loops; left running under a moving player its next pass would throw again.
    if (PuppetAnimationPlayer* anim = animation(); anim && anim->PlayingOn(1) == anim->throwBombAnimation) {
        anim->SetAnimation(anim->runAnimation, true);
    }
}

void PlayerController::OnDownButtonSkill2() {
    if (GameContext::playerDie || GameContext::isMissionComplete || GameContext::isPause ||
        GameContext::isCooldownSkill2) {
        return;
    }
    switch (currentCharacter) {
        case Character::Meii:
            if (auto* meii = gameObject().GetComponent<PlayerMeii>()) meii->ActiveSkill2();
            break;
        case Character::Gordon:
            if (auto* gordon = gameObject().GetComponent<PlayerGordon>()) gordon->ActiveSkillNow();
            break;
        default: break;
    }
    DailyMissionContext::numberSkill += 1;
    world().services().Get<PlayerHud>().SetCooldown(kCooldownSkill);
}

// Lets an animation event trigger the same PlayerGordon skill as the button, but without the
// button's cooldown and skill count; other characters ignore it.
void PlayerController::ActiveSkillNow() {
    if (currentCharacter == Character::Gordon) {
        if (auto* gordon = gameObject().GetComponent<PlayerGordon>()) gordon->ActiveSkillNow();
    }
}

void PlayerController::SetPlayerIdle() {
    if (PlayerMovement* m = movement()) m->SetPlayerIdle();
}

// ---------------------------------------------------------------- knock-back, death, immunity

void PlayerController::KnockBack(float x) {
    PlayerMovement* m = movement();
    // Leaving before the flag is set matters: without a movement component no push would start, so
    // nothing would reach EndKnockBack, and the sticks, jump and grenade would stay blocked.
    if (!m || GameContext::isMissionComplete) return;
    GameContext::playerKnockBack = true;
    vectorToMove = {x, transform().position().y};
    if (m->isGrounded()) {
        if (PuppetAnimationPlayer* anim = animation()) anim->SetAnimation(anim->knockBackAnimation, false);
    }
    m->StartKnockBack(x);
}

void PlayerController::EndKnockBack() {
    GameContext::playerKnockBack = false;
    if (PlayerMovement* m = movement()) m->SetPlayerIdle();
}

void PlayerController::PlayerDie() {
    PlayerMovement* m = movement();
    if (m) {
        m->Stop();
        m->CancelKnockBack();
    }
    // Tweens on the player are ended too, so none keeps acting on the object during the death
    // animation.
    if (Engine* engine = Engine::Of(world())) engine->tweens().KillAll(gameObject());
    // The push that death cut short never reaches its end, which is what cleared this.
    GameContext::playerKnockBack = false;
    // Set before the animation check, so ReachExit refuses a dying player even when there is no
    // animation component.
    GameContext::isPlayAnimDie = true;
    PuppetAnimationPlayer* anim = animation();
    if (!anim) return;
    // On the ground the death animation follows the pose, lying or standing, with the matching
    // idle set first; in the air die2Animation is used. A player without a movement component
    // counts as standing on the ground.
    if (!m || m->isGrounded()) {
        const std::string& pose = m && m->isLay ? anim->lieDieAnimation : anim->dieAnimation;
        anim->SetAnimationName(m && m->isLay ? anim->lieIdleAnimation : anim->idleAnimation);
        anim->SetAnimation(pose, false);
    } else {
        anim->SetAnimation(anim->die2Animation, false);
    }
}

void PlayerController::SetImmortal(float seconds) {
    SetShieldShown(true);
    isImmortal = true;
    const double now = time().time;
    // A shorter immunity granted during a longer one does not cut it short.
    immortalUntil_ = std::max(immortalUntil_, now + std::max(0.0, static_cast<double>(seconds)));
    // The old end call has to go, or it would fire too early. Granted 5 seconds at time 10,
    // immunity runs to 15; another 6 seconds at time 12 moves the end to 18, whereas 1 second
    // leaves it at 15 and Invoke waits the remaining 3.
    CancelInvoke("DisableImmortal");
    Invoke("DisableImmortal", static_cast<float>(immortalUntil_ - now));
}

void PlayerController::DisableImmortal() {
    SetShieldShown(false);
    isImmortal = false;
    // If the immunity is ended early by message, a leftover end time would lengthen the next one
    // through the max in SetImmortal.
    immortalUntil_ = 0.0;
}

void PlayerController::SetShieldShown(bool shown) {
    if (GameObject* s = shieldObject_.Get()) s->SetActive(shown);
}

// ---------------------------------------------------------------- level triggers

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    PlayerMovement* m = movement();
    if (o.CompareTag(CombatNames::Tags::StoneMove)) {
        // As a child of the stone the player is carried along with it. stone_ remembers which
        // stone this was, so that OnTriggerExit2D can tell it from another.
        gameObject().SetParent(&o, true);
        stone_ = o.handle();
        if (m) {
            m->SetPlayerIdle();
            m->onItemMoving = true;
        }
        isParent = true;
    } else if (o.CompareTag(CombatNames::Tags::Abyss)) {
        if (m) m->canMove = false;
        // The pit is handled in two steps: entering reports the position and costs 20 health, and
        // leaving the trigger calls RebornPlayer, unless the player has died by then.
        world().services().Get<PitRespawn>().SetPositionPlayerTriggerBoxAbyss(transform().position());
        if (HealPlayerManager* h = health()) h->TakeDamage(kAbyssDamage);
        GameContext::isTriggerAbyss = true;
    }
}

void PlayerController::OnTriggerStay2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag(CombatNames::Tags::StoneMove)) {
        if (isParent && gameObject().parent() != &o) gameObject().SetParent(&o, true);
    } else if (o.CompareTag(CombatNames::Tags::MissionComplete)) {
        // Tested while staying rather than on entry, so a player who jumps into the exit finishes
        // on landing. The call can therefore repeat, and ReachExit has to ignore the repeats.
        PlayerMovement* m = movement();
        if (m && m->isGrounded()) ReachExit();
    }
}

void PlayerController::OnTriggerExit2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag(CombatNames::Tags::StoneMove)) {
        // When the player has already entered a second stone, stone_ holds that one, and leaving
        // the first must not detach the player.
        if (isParent && stone_.Get() == &o) {
            gameObject().SetParent(nullptr, true);
            if (PlayerMovement* m = movement()) m->onItemMoving = false;
            isParent = false;
            stone_ = {};
        }
    } else if (o.CompareTag(CombatNames::Tags::Abyss)) {
        if (!GameContext::playerDie) RebornPlayer();
    }
}

void PlayerController::ReachExit() {
    // A dying player does not win by falling into the door.
    if (GameContext::playerDie || GameContext::isPlayAnimDie || leavingTryRoom_) return;
    if (GameContext::isTryRoom) {
        // isTryRoom is cleared right away, so without this flag the next trigger call would fall
        // through to the mission-complete steps while the home scene is being loaded.
        leavingTryRoom_ = true;
        GameContext::isTryRoom = false;
        world().services().Get<LevelSession>().LoadSceneHome();
        return;
    }
    if (GameContext::isMissionComplete) return;
    world().services().Get<PlayerHud>().PlayMusic(gameObject(), "victory");
    // Set before the stops below: KnockBack returns early once it is true, so no new push can
    // start after the current one is cancelled.
    GameContext::isMissionComplete = true;
    Log::Info("mission complete");
    StopFiring();
    StopKnockBackAtTheEnd();
    if (PlayerMovement* m = movement()) {
        m->Stop();
        m->isMoving = false;
    }
    if (PuppetAnimationPlayer* anim = animation()) {
        anim->SetAnimationName(anim->idleAnimation);
        anim->SetAnimation(anim->winAnimation, false);
    }
}

void PlayerController::StopKnockBackAtTheEnd() {
    if (PlayerMovement* m = movement()) m->CancelKnockBack();
    // A cancelled push does not arrive, so EndKnockBack cannot be relied on to clear this.
    GameContext::playerKnockBack = false;
}

// The message's way to the same ending, without the exit's checks or the victory music. The firing
// flags are left alone, but Update stops shooting as soon as isMissionComplete is set.
void PlayerController::MissionComplete() {
    GameContext::isMissionComplete = true;
    Log::Info("mission complete");
    StopKnockBackAtTheEnd();
    if (PlayerMovement* m = movement()) m->SetPlayerIdle();
    if (PuppetAnimationPlayer* anim = animation()) {
        anim->SetAnimationName(anim->idleAnimation);
        anim->SetAnimation(anim->winAnimation, false);
    }
}

void PlayerController::RebornPlayer() {
    GameContext::isTriggerAbyss = false;
    if (PlayerMovement* m = movement()) m->SetPlayerIdle();
    world().services().Get<PitRespawn>().RebornPlayer();
}

}  // namespace sv
