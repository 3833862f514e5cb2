/*
 * Checks a kind against both ends of the range: 7 passes, -1 and 8 fail.
 */
#include "core/DailyMissionContext.h"

namespace sv {

bool DailyMissionContext::IsMissionKind(int kind) {
    return kind >= DAILY_MISSION_EXTERMINATE && kind <= DAILY_MISSION_SKILL;
}

}  // namespace sv
