#pragma once
#include <string_view>

namespace sv {

// What a boss asks of the level it ends: the HUD out of the way of its intro, the player's
// walking stopped as the fight begins, the level's camera follow, and its kill reported to the
// daily missions. Without a level (a test room) each call does nothing.
class BossStage {
public:
    static constexpr std::string_view kServiceName = "boss stage";
    virtual ~BossStage() = default;

    virtual void HideHUD() {}
    virtual void ShowHUD() {}
    // The player stops walking, as if the move stick were let go.
    virtual void StopPlayerWalking() {}
    // The level controller's `needFollowPlayer`.
    virtual void SetNeedFollowPlayer(bool /*follow*/) {}
    // DailyMissionManager.SetKillBossMission.
    virtual void SetKillBossMission() {}
    // From the end of a boss's intro to its death: the HUD's controls over the arena let the
    // boss show through them.
    virtual void SetBossFight(bool /*fighting*/) {}
};

}  // namespace sv
