#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace sv {

class DailyMissions;
class Wallet;

// The daily missions at home: the button with its red dot and unclaimed counter, the panel
// with its three rows and the bar that pays the bonus when it fills (layout UI/DailyMission).
class DailyMissionWarning : public Component {
public:
    DailyMissionWarning();
    ~DailyMissionWarning() override;

    std::string_view TypeName() const override { return "DailyMissionWarning"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GetbuttonOpenDailyMission();
    void CloseDailyMission();
    // A row's claim button, slot 1..3.
    void GetButtonClaim(int slot);

    // Object names (scene data).
    std::string dailymission = "DailyMissionPanel";
    std::string buttonOpen = "BtnMissions";
    std::string warning = "warningDailyMission";
    std::string txtnumber = "BtnMissions/Count";
    std::string bar = "MissionBar/Fill";
    std::string rowPrefix = "MissionRow";
    // The bar's fill for 0..3 claims, and how long it takes to get there (real seconds).
    float barSeconds = 0.6f;
    bool check = false;

private:
    DailyMissions* missions();
    bool Unlocked();
    void LoadObj(int slot);
    void RefreshAll();
    void PlayBar();
    void BarEnded(int numberFinish);
    Routine FillBar(float to, int numberFinish);
    Wallet& wallet();

    std::unique_ptr<Wallet> wallet_;
    float barFill_ = 0.0f;
};

}  // namespace sv
