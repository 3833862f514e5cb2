#pragma once
#include <vector>

#include "enemies/BossStage.h"
#include "platform/Component.h"
#include "platform/Handle.h"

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
    void SetBossFight(bool fighting) override;

    // The gun switch sits over the right of the view, where the bosses stand: during a fight it
    // is drawn at this share of its opacity (it still takes taps).
    static constexpr float kFightOpacity = 0.4f;
    static constexpr const char* kSwitchGun = "BtnSwitchGun";

private:
    struct Faded {
        ComponentHandle part;
        float alpha = 1.0f;  // as the layout gave it
    };
    std::vector<Faded> faded_;
};

}  // namespace sv
