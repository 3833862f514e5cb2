/*
 * Gives the player's outgoing calls their fallback behaviour and restores it in one place. Dying,
 * music and turning have a working default; Reset leaves the other hooks empty, and Call skips an
 * empty hook, so a missing receiver costs nothing. The hooks are static, so an assignment outlives
 * the level that made it until Reset runs or another one replaces it.
 */
#include "player/PlayerHooks.h"

#include <cmath>

#include "core/GameContext.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"

namespace sv {

void PlayerHooks::DefaultPlayerDie(GameObject& player) {
    // Without the HUD's death sequence the player still dies: marked dead, death animation.
    GameContext::playerDie = true;
    if (auto* controller = player.GetComponent<PlayerController>()) controller->PlayerDie();
}

void PlayerHooks::DefaultPlayMusic(GameObject& player, std::string_view clip) {
    if (Engine* engine = Engine::Of(player.world())) engine->audio().PlayMusic(clip);
}

void PlayerHooks::DefaultCheckFlipPlayer(GameObject& player, float angle) {
    auto* movement = player.GetComponent<PlayerMovement>();
    if (!movement) return;
    // fmod keeps the sign of its input: -100 stays -100 here and becomes 260 below, which faces
    // left. Exactly 90 and 270 face right.
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    movement->SetFlipPlayer(a > 90.0f && a < 270.0f);
}

void PlayerHooks::Reset() {
    SetTotalHPPlayer = {};
    ActiveEffectHurt = {};
    MinusBomb = {};
    LoadSceneHome = {};
    PlayerDie = DefaultPlayerDie;
    ShowDialogRevive = {};
    ShowDialogWin = {};
    SetCooldown = {};
    SetBar = {};
    TakeHealthBar = {};
    HealBar = {};
    PlayMusic = DefaultPlayMusic;
    Fire = {};
    LayFire = {};
    DisableFire = {};
    SetAnimFireGunFlame = {};
    CheckFlipPlayer = DefaultCheckFlipPlayer;
    SetAnglePosSpawBullet = {};
    SetDirectionPosSpawBullet = {};
    SetLayPositionBulletForGun = {};
    SetDefaulPosBullet = {};
    DisableEffecSpawBullet = {};
    SetNeedSetNextTargetAttack = {};
    GetEnemy = {};
    DisableObjLine = {};
    ActiveSkill2 = {};
    ActiveSkillNow = {};
    SetPositionPlayerTriggerBoxAbyss = {};
    RebornPlayer = {};
}

}  // namespace sv
