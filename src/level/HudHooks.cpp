/*
 * Sends each way arrow, side warning and exit marker request to a single receiver, chosen afresh
 * on every call, so a hook plugged in or a HUD appearing in mid-level takes effect from the next
 * call. The hooks are static members shared by the whole program.
 */
#include "level/HudHooks.h"

#include <string>

#include "level/UIGameScreenManager.h"
#include "platform/Log.h"

namespace sv {

// A plugged hook wins; otherwise the level's HUD answers; a level without one logs the call.
void HudHooks::ActiveObjGo(int direction) {
    if (activeObjGo) activeObjGo(direction);
    else if (UIGameScreenManager::current) UIGameScreenManager::current->ActiveObjGo(direction);
    else Log::Info("hud: way arrow " + std::to_string(direction));
}

void HudHooks::DeactiveObjGo() {
    if (deactiveObjGo) deactiveObjGo();
    else if (UIGameScreenManager::current) UIGameScreenManager::current->DeactiveObjGo();
    else Log::Info("hud: way arrow hidden");
}

void HudHooks::ActiveWarningLeft() {
    if (activeWarningLeft) activeWarningLeft();
    else if (UIGameScreenManager::current) UIGameScreenManager::current->ActiveWarningLeft();
    else Log::Info("hud: warning left");
}

void HudHooks::ActiveWarningRight() {
    if (activeWarningRight) activeWarningRight();
    else if (UIGameScreenManager::current) UIGameScreenManager::current->ActiveWarningRight();
    else Log::Info("hud: warning right");
}

void HudHooks::ActiveDoorMissionComplete() {
    if (activeDoorMissionComplete) activeDoorMissionComplete();
    else if (UIGameScreenManager::current) UIGameScreenManager::current->ActiveDoorMissionComplete();
    else Log::Info("hud: exit door marker");
}

// Empties all five hooks. Being static, they would otherwise outlive the level or test that
// plugged them; afterwards calls fall through to the current HUD or the log.
void HudHooks::Reset() {
    activeObjGo = {};
    deactiveObjGo = {};
    activeWarningLeft = {};
    activeWarningRight = {};
    activeDoorMissionComplete = {};
}

}  // namespace sv
