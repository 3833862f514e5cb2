#pragma once
#include <string_view>

namespace sv {

class Wallet;

// What the loadout, the mini shop and the shop ask of the scene they stand in: the level
// controller in a level, the home screen at home. Both register it for their scene; absent (a
// test room, a tool), every call does nothing and the panels still pay and grant.
class ShopSceneHost {
public:
    static constexpr std::string_view kServiceName = "shop scene host";
    virtual ~ShopSceneHost() = default;

    // The wallet the scene's counters listen to, so a purchase moves the top bar too; null for
    // none (the panels then keep one of their own).
    virtual Wallet* SceneWallet() { return nullptr; }
    // The loadout's Play: the scene's exit transition towards the chosen level.
    virtual void StartLevel() {}
    // The loadout was closed without playing: home shows its maps again, a level goes home.
    virtual void LoadoutClosed() {}

    // In a level: the running counters the mini shop reads and fills.
    virtual void SaveBullet() {}
    // The gun's rounds become `rounds` (a refill in play).
    virtual void SetBullets(int /*gunID*/, int /*rounds*/) {}
    virtual void AddHealthPotion(int /*number*/) {}
    virtual void AddBomb(int /*number*/) {}
    virtual void RecoveryHP(float /*percentHP*/) {}
    // The HUD's "ready" countdown that resumes play after a pause.
    virtual void StartDelayReady() {}
    virtual void ShowInterstitial() {}
    // The revive offer is up behind the shop: its countdown waits, and restarts when the shop goes.
    virtual bool ReviveDialogOpen() { return false; }
    virtual void ResumeReviveCountdown() {}
    virtual void CloseStarterDialog() {}

    // At home: the popups a purchase shows.
    virtual void ShowPopupGun(int /*gunID*/) {}
    virtual void ShowPopupCharacter(int /*charID*/) {}
    virtual void CloseStarterPanel() {}
    // A timed product bought: the double-coin badge, the daily chest's claim.
    virtual void ShowX2Coins() {}
    virtual void ShowDialogDailyCoins() {}
};

}  // namespace sv
