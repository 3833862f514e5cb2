/*
 * Answers each mission report with a log line and changes no state; the methods are virtual, so a
 * derived class can replace them.
 */
#include "level/DailyMissionService.h"

#include "platform/Log.h"

namespace sv {

void DailyMissionService::CheckDailyMissionOnScene() { Log::Info("level: daily missions check the level (not available yet)"); }

void DailyMissionService::ResetDataDefault() { Log::Info("level: daily missions switched on (not available yet)"); }

void DailyMissionService::SetKillBossMission() { Log::Info("level: daily missions count a boss kill (not available yet)"); }

}  // namespace sv
