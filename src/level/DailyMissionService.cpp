#include "level/DailyMissionService.h"

#include "platform/Log.h"

namespace sv {

void DailyMissionService::CheckDailyMissionOnScene() { Log::Info("level: daily missions check the level (not available yet)"); }

void DailyMissionService::ResetDataDefault() { Log::Info("level: daily missions switched on (not available yet)"); }

}  // namespace sv
