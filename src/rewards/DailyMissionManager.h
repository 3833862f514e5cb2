#pragma once
#include <memory>
#include <string>

#include "level/DailyMissionService.h"
#include "platform/Component.h"
#include "rewards/DailyMissions.h"

namespace sv {

// The daily missions of a scene (home and every level): on its first frame the designed
// records go to the defaults files and the day's set is loaded or drawn; the level reports its
// victories and boss kills here. The designed records are Resources/Rewards/DailyMissions.json.
class DailyMissionManager : public Component, public DailyMissionService {
public:
    static inline DailyMissionManager* current = nullptr;

    DailyMissionManager();
    ~DailyMissionManager() override;

    std::string_view TypeName() const override { return "DailyMissionManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DailyMissionStart();
    void CheckDailyMissionOnScene() override;
    void ResetDataDefault() override;
    void SetKillBossMission() override;
    void SetMissionWeapon();

    DailyMissions& missions();

    // The size of the draw range.
    int totalDailyMission = 8;
    std::string records = "Rewards/DailyMissions.json";
    // The defaults have been written in this scene.
    bool check = false;

private:
    std::unique_ptr<DailyMissions> missions_;
};

}  // namespace sv
