#pragma once
#include <string_view>

namespace sv {

// The daily missions (DailyMissionManager) as a level reports to them. Until they exist each
// report writes one log line.
class DailyMissionService {
public:
    static constexpr std::string_view kServiceName = "daily missions";
    // The component a level adds by name so its reports reach the missions.
    static constexpr std::string_view kComponentType = "DailyMissionManager";
    virtual ~DailyMissionService() = default;

    virtual void CheckDailyMissionOnScene();
    virtual void ResetDataDefault();
    // A boss has fallen.
    virtual void SetKillBossMission();
};

}  // namespace sv
