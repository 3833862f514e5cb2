/*
 * Supplies fallback bodies that only write to the log. An override replaces the log line too, and
 * the direction is printed as the plain number received, without a range check.
 */
#include "enemies/WayHud.h"

#include <string>

#include "platform/Log.h"

namespace sv {

void WayHud::ActiveObjGo(int direction) { Log::Info("hud: way arrow " + std::to_string(direction)); }

void WayHud::DeactiveObjGo() { Log::Info("hud: way arrow hidden"); }

void WayHud::ActiveWarningLeft() { Log::Info("hud: warning left"); }

void WayHud::ActiveWarningRight() { Log::Info("hud: warning right"); }

void WayHud::ActiveDoorMissionComplete() { Log::Info("hud: exit door marker"); }

}  // namespace sv
