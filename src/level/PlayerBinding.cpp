/*
 * Fills the level's PlayerLink with small functions that pass its controls on to the character's
 * components. Each one holds a Ref and resolves it when called, so a control used after the
 * character is gone does nothing.
 */
#include "level/PlayerBinding.h"

#include "enemies/CheckPoint.h"
#include "level/GameScreenManager.h"
#include "platform/GameObject.h"
#include "player/ChangeWeapons.h"
#include "player/PlayerController.h"

namespace sv {

void PlayerBinding::Bind(GameScreenManager& level, GameObject& player) {
    // The level's markers are met by the player's body.
    if (!player.GetComponent<CheckPoint>()) player.AddComponent<CheckPoint>();
    auto* controller = player.GetComponentInChildren<PlayerController>(true);
    // Without a controller the link keeps what it had, though the CheckPoint is already in place.
    if (!controller) return;
    Ref<PlayerController> pc(controller->handle());
    // Captures are by value, because the functions outlive this call.
    auto call = [pc](void (PlayerController::*op)()) {
        return [pc, op] {
            if (PlayerController* c = pc.Get()) (c->*op)();
        };
    };
    // The direction is fixed here, so the level's buttons need no argument; lying down is steering
    // straight down.
    auto steer = [pc](Vec2 direction) {
        return [pc, direction] {
            if (PlayerController* c = pc.Get()) c->OnJoystickMove(direction);
        };
    };
    GameScreenManager::PlayerLink& link = level.player;
    link.moveRight = steer({1.0f, 0.0f});
    link.moveLeft = steer({-1.0f, 0.0f});
    link.lay = steer({0.0f, -1.0f});
    link.moveEnd = call(&PlayerController::OnJoystickMoveEnd);
    link.fire = [pc](Vec2 v) {
        if (PlayerController* c = pc.Get()) c->OnJoystickFire(v);
    };
    link.fireAhead = [pc](bool ahead) {
        if (PlayerController* c = pc.Get()) c->aimAhead = ahead;
    };
    link.fireTouchStart = call(&PlayerController::OnJoystickFireTouchStart);
    link.fireTouchUp = call(&PlayerController::OnJoystickFireTouchUp);
    link.jump = call(&PlayerController::OnDownButtonJump);
    link.bomb = call(&PlayerController::OnDownButtonBomb);
    link.skill2 = call(&PlayerController::OnDownButtonSkill2);
    link.playerDie = call(&PlayerController::PlayerDie);
    link.stopFire = call(&PlayerController::StopFire);
    // Without ChangeWeapons, changeGun is left as it was.
    if (auto* weapons = player.GetComponentInChildren<ChangeWeapons>(true)) {
        Ref<ChangeWeapons> w(weapons->handle());
        link.changeGun = [w](int gunID) {
            if (ChangeWeapons* cw = w.Get()) cw->ChangeGunByID(gunID);
        };
    }
    link.controllerActive = [pc] {
        PlayerController* c = pc.Get();
        // A controller that is gone or disabled gives false.
        return c && c->isActiveAndEnabled();
    };
}

}  // namespace sv
