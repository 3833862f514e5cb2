/*
 * Numbers the mission kinds, fixes the key texts and keeps one program-wide copy of the current
 * set in three parallel slots. Nothing here touches the store: the mirrors start at 0 on each run
 * and hold only what other code assigns.
 */
#pragma once
#include <string>

namespace sv {

// Mission kinds, the daily-mission key names and the in-memory mirrors of the current set.
class DailyMissionContext {
public:
    DailyMissionContext() = delete;

    // IsMissionKind tests only the two ends, so the numbers must stay free of gaps with this one
    // lowest and SKILL highest. Because 0 is a real kind, it cannot also mean "no mission".
    static constexpr int DAILY_MISSION_EXTERMINATE = 0;
    static constexpr int DAILY_MISSION_CLEARRANCE = 1;
    static constexpr int DAILY_MISSION_WEAPONMASTERY = 2;
    static constexpr int DAILY_MISSION_KILLBOSS = 3;
    static constexpr int DAILY_MISSION_EDURANCE = 4;
    static constexpr int DAILY_MISSION_DOUBLEFUN = 5;
    static constexpr int DAILY_MISSION_GRENADE = 6;
    static constexpr int DAILY_MISSION_SKILL = 7;

    // The text identifies the stored value, so changing one loses sight of whatever was kept under
    // the old key.
    static inline const std::string strIDMission1 = "strIDMission1";
    static inline const std::string strIDMission2 = "strIDMission2";
    static inline const std::string strIDMission3 = "strIDMission3";
    static inline const std::string strNumberMission1 = "strNumberMission1";
    static inline const std::string strNumberMission2 = "strNumberMission2";
    static inline const std::string strNumberMission3 = "strNumberMission3";
    static inline const std::string stStatusMission1 = "stStatusMission1";
    static inline const std::string stStatusMission2 = "stStatusMission2";
    static inline const std::string stStatusMission3 = "stStatusMission3";
    static inline const std::string stProgressMission1 = "stProgressMission1";
    static inline const std::string stProgressMission2 = "stProgressMission2";
    static inline const std::string stProgressMission3 = "stProgressMission3";
    static inline const std::string stOpenMission = "stOpenMission";
    static inline const std::string stNumberFinish = "stNumberFinish";
    static inline const std::string stDailyMissionSuccess = "stDailyMissionSuccess";
    static inline const std::string stringDayEndDM = "stringDayEndDM";
    static inline const std::string stringGetGemDaily = "stringGetGemDaily";

    // Inline statics, so all source files share these same variables; nothing here locks them.
    static inline int idMission1 = 0;
    static inline int idMission2 = 0;
    static inline int idMission3 = 0;
    static inline int rowMission1 = 0;
    static inline int rowMission2 = 0;
    static inline int rowMission3 = 0;
    static inline int numberFinish = 0;
    // Grenades thrown and skills used since the last victory.
    static inline int numberGrenade = 0;
    static inline int numberSkill = 0;

    // Whether a kind number names one of the eight mission kinds.
    static bool IsMissionKind(int kind);
};

}  // namespace sv
