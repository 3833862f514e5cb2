#pragma once
#include <string_view>

#include "economy/ShopSceneHost.h"
#include "platform/Component.h"

namespace sv {

// The level's side of the loadout and the mini shop, on the level controller's object: the
// counters the mini shop fills go to GameScreenManager, the pauses and offers to the HUD.
class LevelShopHost : public Component, public ShopSceneHost {
public:
    std::string_view TypeName() const override { return "LevelShopHost"; }
    void Awake() override;
    void OnDestroy() override;

    Wallet* SceneWallet() override;
    void StartLevel() override;
    void LoadoutClosed() override;
    void SaveBullet() override;
    void SetBullets(int gunID, int rounds) override;
    void AddHealthPotion(int number) override;
    void AddBomb(int number) override;
    void RecoveryHP(float percentHP) override;
    void StartDelayReady() override;
    void ShowInterstitial() override;
    bool ReviveDialogOpen() override;
    void ResumeReviveCountdown() override;
    void CloseStarterDialog() override;
};

}  // namespace sv
