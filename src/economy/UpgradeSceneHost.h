#pragma once
#include <string_view>

namespace sv {

class Wallet;

// What the upgrade system and the inventory ask of the home scene they stand in: the red dots,
// the offer to buy coins, the jump to the shop and the interstitials between tabs. The home
// screen registers it; absent (a test room, a tool), every call does nothing and the upgrades
// still pay and apply.
class UpgradeSceneHost {
public:
    static constexpr std::string_view kServiceName = "upgrade scene host";
    virtual ~UpgradeSceneHost() = default;

    // The wallet the scene's coin counters listen to, so a purchase moves them too; null for
    // none (the upgrades then keep a wallet of their own).
    virtual Wallet* SceneWallet() { return nullptr; }
    // The dots of the upgrade kinds, by their WarningUpgrade value (0..14).
    virtual void ShowWarningInventory(int /*kind*/) {}
    virtual void HideWarningInventory(int /*kind*/) {}
    // The inventory button's own dot.
    virtual void ShowWarningInventory() {}
    virtual void HideWarningInventory() {}
    // Coins are short: the popup that offers to buy more.
    virtual void ShowPopupConfirmBuyCoin() {}
    // The shop's guns tab at `item` (where a gun's Plus is sold); false when there is no shop
    // to open, and the inventory then stays.
    virtual bool OpenShopGuns(int /*item*/) { return false; }
    virtual void ShowInterstitial() {}
};

}  // namespace sv
