#pragma once
#include "enemies/BossStage.h"
#include "platform/Component.h"

namespace sv {

// The level's side of a boss fight: it hands a boss's calls on to the HUD, the level controller
// and the daily missions, which the enemies cannot reach themselves. One per level scene.
class BossStageLink : public Component, public BossStage {
public:
    std::string_view TypeName() const override { return "BossStageLink"; }
    void Awake() override;
    void OnDestroy() override;

    void HideHUD() override;
    void ShowHUD() override;
    void StopPlayerWalking() override;
    void SetNeedFollowPlayer(bool follow) override;
    void SetKillBossMission() override;
};

}  // namespace sv
