#pragma once
#include <string_view>

namespace sv {

// What the popups ask of the home screen's panels and of the panels that open their own popups
// (settings, free gift, achievements, community) and the upgrade screen. Absent, each call does
// nothing, so a popup still closes in a scene without those panels.
class HomePanels {
public:
    static constexpr std::string_view kServiceName = "home panels";
    virtual ~HomePanels() = default;

    virtual void HideShop() {}
    virtual void OpenShopCoin() {}
    virtual void ShowDialogInventory() {}
    virtual void ShowDialogInventory(int /*indexTab*/) {}
    virtual void HideDialogSetting() {}
    virtual void CloseFreeGift() {}
    virtual void CloseAchievement() {}
    virtual void CloseCommunity() {}
    // The upgrade screen's selection: character 1..3, gun slot 2..6.
    virtual void SelectCharacter(int /*charID*/) {}
    virtual void SelectGunSlot(int /*slot*/) {}
};

}  // namespace sv
