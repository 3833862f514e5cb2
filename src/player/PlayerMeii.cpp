/*
 * Runs a skill from button press to cleanup. ActiveSkill2 fixes the aim, switches the weapon, sets
 * the pose and starts SkillRoutine, which waits out the slow motion, fires one projectile and ends
 * in EndSkill2. The steps share the global GameContext flags: playingSkill goes up before the
 * routine starts and comes down in EndSkill2, and PlayerMovement ignores Move, Lay and Jump in
 * between.
 */
#include "player/PlayerMeii.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/LevelCamera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Pools.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/BulletSkillMeii.h"
#include "player/ChangeWeapons.h"
#include "player/HealPlayerManager.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayerShooting.h"
#include "player/PlayerWeapons.h"
#include "player/PosSpawBullet.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv {

void PlayerMeii::Reflect(FieldVisitor& v) {
    Player::Reflect(v);
    v.Field("effectHoldSkill2", effectHoldSkill2);
    v.Field("effectSkill2", effectSkill2);
    v.Field("posBullet", posBullet);
}

ChangeWeapons* PlayerMeii::weapons() const { return gameObject().GetComponent<ChangeWeapons>(); }
PlayerShooting* PlayerMeii::shooting() const { return gameObject().GetComponent<PlayerShooting>(); }
PuppetAnimationPlayer* PlayerMeii::animation() const { return gameObject().GetComponent<PuppetAnimationPlayer>(); }

bool PlayerMeii::IsDead() const {
    // Either source is enough. Without a health manager the flag alone decides.
    if (GameContext::playerDie) return true;
    const HealPlayerManager* h = healthManager();
    return h && h->IsDead();
}

void PlayerMeii::ActiveSkill2() {
    PlayerController* c = controller();
    if (c) c->angle = c->AimAngle();
    if (ChangeWeapons* w = weapons()) {
        w->ChangeSuperGun();
        w->SetPosBullet(w->posBulletGunL);
    }
    GameContext::isShooting = true;
    GameContext::isDisableShooting = false;
    PlayerMovement* m = movement();
    PuppetAnimationPlayer* anim = animation();
    // The same animation name PlayerMovement::Move picks for running forward while shooting.
    if (m && anim && m->isMoving) anim->SetAnimationName(anim->runAnimation2);

    float a = c ? c->angle : 0.0f;
    // An angle of exactly 0 counts as no aim and is replaced by the controller's straight-ahead
    // angle.
    if (a == 0.0f && c) a = c->StraightAhead();
    world().services().Get<PlayerWeapons>().CheckFlipPlayer(gameObject(), a);
    FirePose(a);
    SpawBulletSkill2();
}

void PlayerMeii::FirePose(float angle) {
    PlayerShooting* s = shooting();
    if (!s) return;
    const int gun = GameContext::currentGun;
    const PlayerShooting::Aim aim = PlayerShooting::AimFor(angle, s->deltaAngle, PosSpawBullet::ForGun(gun));
    // An angle outside the gun's sectors leaves both the pose and the muzzle rotation as they
    // were.
    if (!aim.inSector) return;
    PlayerMovement* m = movement();
    PuppetAnimationPlayer* anim = animation();
    // In the air only the muzzle turns, since PlayerMovement::Update sets the jump animation there
    // every frame.
    if (anim && (!m || m->isGrounded())) {
        anim->SetAnimation(anim->FireAnimation(aim.sector, gun == GameContext::GUN_F), PlayerShooting::kFireTimeScale);
    }
    s->SetAnglePosSpawBullet(aim.rotation);
}

void PlayerMeii::ShowHoldEffect(bool shown) {
    if (effectHoldSkill2.empty()) return;
    if (GameObject* e = gameObject().FindChild(effectHoldSkill2)) e->SetActive(shown);
}

void PlayerMeii::SpawBulletSkill2() {
    GameContext::playingSkill = true;
    world().services().Get<LevelCamera>().Shake();
    PlayerMovement* m = movement();
    if (!m || !m->isJumping) ShowHoldEffect(true);
    world().SetTimeScale(kSlowTimeScale);
    StartRoutine("SkillMeii", SkillRoutine());
}

Routine PlayerMeii::SkillRoutine() {
    co_await WaitSeconds(kSlowSeconds);
    // Normal speed returns before the shot, so only the wind-up is slowed.
    world().SetTimeScale(1.0f);
    FireShot();
    // The shot above leaves even if the player died during the wait; a dead player only skips the
    // muzzle flame and the flag below.
    if (!IsDead()) {
        PlayerMovement* m = movement();
        PlayerController* c = controller();
        if (m && !m->isJumping && !m->isLay) {
            world().services().Get<PlayerWeapons>().SetAnimFireGunFlame(gameObject(), c ? c->angle : 0.0f);
        }
        // A player standing still has shooting disabled at once; for a running one this waits for
        // EndSkill2.
        if (!m || !m->isMoving) GameContext::isDisableShooting = true;
    }
    co_await WaitSeconds(kEndSeconds);
    EndSkill2();
}

void PlayerMeii::FireShot() {
    Engine* engine = Engine::Of(world());
    if (!engine) return;
    GameObject* muzzle = posBullet.empty() ? nullptr : gameObject().FindChild(posBullet);
    // Without a muzzle child the shot starts from the player's own position and rotation.
    const Transform& from = muzzle ? muzzle->transform() : transform();
    GameObject* shot = engine->pools().Spawn(CombatNames::Pools::ObjectPool, CombatNames::Templates::BulletSkillMeii,
                                             from.position(), from.rotation());
    if (!shot) return;
    auto* bullet = shot->GetComponent<BulletSkillMeii>();
    if (!bullet) return;
    // The shot comes from a pool, so its start, damage and direction are set for each shot.
    bullet->startPosition = from.position();
    bullet->damage = damageSkill;
    bullet->SetNeedUpdate();
    const PlayerShooting* s = shooting();
    const PlayerMovement* m = movement();
    // The weapon's facing decides; without PlayerShooting the last move direction does, and with
    // neither the shot is not flipped.
    bullet->SetFlipBullet(s ? s->faceLeft : (m && m->isMoveLeft));
}

void PlayerMeii::EndSkill2() {
    ShowHoldEffect(false);
    GameContext::playingSkill = false;
    GameContext::isShooting = false;
    GameContext::isDisableShooting = true;
    // The flags above are released for a dead player too, but an idle pose would replace the death
    // animation.
    if (IsDead()) return;
    if (ChangeWeapons* w = weapons()) w->ChangeGun();
    PlayerMovement* m = movement();
    PuppetAnimationPlayer* anim = animation();
    if (!m || !anim) return;
    // A crouching player returns to the lying pose and a standing one to idle; a running one keeps
    // its animation.
    if (m->isLay) anim->SetAnimationIdle(anim->lieIdleAnimation);
    else if (!m->isMoving) anim->SetAnimationIdle();
}

}  // namespace sv
