#include "level/PlayerBinding.h"

#include "level/GameScreenManager.h"
#include "platform/GameObject.h"
#include "player/ChangeWeapons.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

namespace sv {

void PlayerBinding::Install() {
    GameScreenManager::bindPlayer = [](GameScreenManager& level, GameObject& player) {
        auto* controller = player.GetComponentInChildren<PlayerController>(true);
        if (!controller) return;
        Ref<PlayerController> pc(controller->handle());
        auto call = [pc](void (PlayerController::*op)()) {
            return [pc, op] {
                if (PlayerController* c = pc.Get()) (c->*op)();
            };
        };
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
        link.fireTouchStart = call(&PlayerController::OnJoystickFireTouchStart);
        link.fireTouchUp = call(&PlayerController::OnJoystickFireTouchUp);
        link.jump = call(&PlayerController::OnDownButtonJump);
        link.bomb = call(&PlayerController::OnDownButtonBomb);
        link.skill2 = call(&PlayerController::OnDownButtonSkill2);
        link.playerDie = call(&PlayerController::PlayerDie);
        link.stopFire = call(&PlayerController::StopFire);
        if (auto* weapons = player.GetComponentInChildren<ChangeWeapons>(true)) {
            Ref<ChangeWeapons> w(weapons->handle());
            link.changeGun = [w](int gunID) {
                if (ChangeWeapons* cw = w.Get()) cw->ChangeGunByID(gunID);
            };
        }
        link.controllerActive = [pc] {
            PlayerController* c = pc.Get();
            return c && c->isActiveAndEnabled();
        };
    };
    PlayerHooks::SetTotalHPPlayer = [](float health) {
        if (GameScreenManager::current) GameScreenManager::current->totalHPPlayer = health;
    };
    PlayerHooks::MinusBomb = [] {
        if (GameScreenManager::current) GameScreenManager::current->MinusBomb();
    };
    // A fall into a pit brings the player back at the respawn point nearest the fall, until the
    // level-progress controller takes this over.
    PlayerHooks::SetPositionPlayerTriggerBoxAbyss = [](Vec2 position) {
        if (GameScreenManager::current) GameScreenManager::current->lastFall = position;
    };
    PlayerHooks::RebornPlayer = [] {
        GameScreenManager* level = GameScreenManager::current;
        if (!level || level->respawnPoints.empty()) return;
        GameObject* p = level->playerTransform.Get();
        if (!p) return;
        Vec2 best = level->respawnPoints.front();
        for (Vec2 r : level->respawnPoints) {
            if (Vec2::Distance(r, level->lastFall) < Vec2::Distance(best, level->lastFall)) best = r;
        }
        p->transform().SetPosition(best);
    };
    PlayerHooks::LoadSceneHome = [] {
        if (GameScreenManager::current) GameScreenManager::current->LoadSceneHome();
    };
}

}  // namespace sv
