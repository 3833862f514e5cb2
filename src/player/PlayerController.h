#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class HealPlayerManager;
class Player;
class PlayerMovement;
class PuppetAnimationPlayer;

// Turns the on-screen controls into the character's actions: the movement stick's sectors, the
// fire stick's automatic and manual aim, jump, grenade and skill. It also answers the level's
// triggers (moving stones, pits, the exit), and runs knock-back, death and the temporary
// immunity after a revival or a skill.
//
// Firing itself, the aim line and the auto-aim search are the weapons' side; this component
// decides when and where to fire and tells them through the scene's PlayerWeapons.
class PlayerController : public Component {
public:
    // The characters' order in the templates; unlike the character ids it starts at 0.
    enum class Character : int { Meii = 0, Gordon = 1, Sia = 2, Lucas = 3 };

    // What the movement stick asks for, by the angle of its vector.
    enum class MoveSector { None, Right, Left, Down };

    std::string_view TypeName() const override { return "PlayerController"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // a < 90 or a > 300 right, 90 < a < 220 left, 220..300 crouch, exactly 90 nothing; degrees
    // counter-clockwise from +x, 0..360.
    static MoveSector SectorForAngle(float degrees);
    // The movement stick, as the level controller passes it on: ignored during a knock-back,
    // after the mission is complete and while paused. Returns the sector acted on (None when
    // ignored or straight up), and the stick's angle in `angleOut` when given.
    MoveSector OnJoystickMove(Vec2 v, float* angleOut = nullptr);

    // Called by the level controller.
    void OnJoystickMoveEnd();
    void OnJoystickFireTouchStart();
    void OnJoystickFire(Vec2 v);
    void OnJoystickFireTouchUp();
    void OnDownButtonJump();
    void OnDownButtonBomb();
    void OnDownButtonSkill2();
    void PlayerDie();
    void SetImmortal(float seconds);
    // Called by the skeleton's events.
    void SpawBomb();
    void ThrowBombComplete();
    void ActiveSkillNow();
    void SetPlayerIdle();
    // Called by the weapons.
    void StopFire();
    void SetFireWhenLayIsFail();
    // Called by the health. Nothing once the mission is complete: the winner stays where it won.
    void KnockBack(float x);
    void MissionComplete();
    void RebornPlayer();

    // The weapons' stop and this controller's StopFire together.
    void StopFiring();
    // Toward the current target when it exists and is active, else straight ahead.
    float AimAngle() const;
    float StraightAhead() const;
    bool HasLiveTarget() const;
    // The knock-back move arrived.
    void EndKnockBack();

    // Delayed steps.
    void DelaySetAutoFire();
    void DelayFindNextTarget();
    void DisableImmortal();

    Player* player() const;
    PlayerMovement* movement() const;
    PuppetAnimationPlayer* animation() const;
    HealPlayerManager* health() const;

    // Settings.
    Character currentCharacter = Character::Meii;
    float joystickFireRotateX = 0.9f;
    // Grenade spawn point and aim origin, relative to the player (x on the facing side).
    Vec2 posSpawBomb{0.45f, 1.25f};
    Vec2 positionPlayer{0.0f, 1.05f};
    // Name of the child shown while immune.
    std::string shield = "Shield";

    // State.
    float angle = 0.0f;
    ObjectHandle currentTarget;
    bool isAutoFire = false;
    bool isManualFire = false;
    bool isJoystickFireMove = false;
    // The fire control is held by a key or a pad button, not a thumb on the stick: automatic aim
    // shoots only toward the side the player moves or faces.
    bool aimAhead = false;
    bool isTouchDown = false;
    bool isImmortal = false;
    bool isParent = false;
    Vec2 vectorToMove{};

private:
    Routine DelayDisableShooting();
    Vec2 WorldPoint(Vec2 local) const;
    void SetShieldShown(bool shown);
    void ReachExit();
    // A push still under way when the level is won ends where the player stands.
    void StopKnockBackAtTheEnd();

    // Found on first use, so the order components are added in does not matter.
    mutable Ref<Player> player_;
    mutable Ref<PlayerMovement> movement_;
    mutable Ref<PuppetAnimationPlayer> animation_;
    mutable Ref<HealPlayerManager> health_;
    ObjectHandle shieldObject_;
    ObjectHandle stone_;
    double immortalUntil_ = 0.0;
    bool leavingTryRoom_ = false;
};

}  // namespace sv
