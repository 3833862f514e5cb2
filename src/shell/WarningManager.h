#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace sv {

// The red dots on the home screen's buttons and tabs. Each dot is a scene object found by
// name; the features that own a dot raise and clear it (upgrades, the lucky wheel, community).
class WarningManager : public Component {
public:
    static constexpr std::string_view kServiceName = "warning manager";
    static inline WarningManager* current = nullptr;

    enum class WarningUpgrade {
        GunPrimary = 0, GunSpecial = 1, Character = 2, GunM = 3, GunH = 4, GunF = 5, GunS = 6, GunL = 7, GunC = 8,
        BtnUpgradeDamageGun = 9, BtnUpgradeAmmoGun = 10, Meii = 11, Gordon = 12, BtnUpgradeHP = 13,
        BtnUpgradeSkill = 14, FreeSpinLuckyWheel = 15, VideoToSpinLuckyWheel = 16
    };
    enum class Community { LikeUs = 0, JoinGroup = 1, Share = 2, friend_1 = 3, friend_5 = 4, friend_10 = 5, friend_20 = 6 };

    std::string_view TypeName() const override { return "WarningManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowWarningInventory(WarningUpgrade warning);  // 0..16
    void HideWarningInventory(WarningUpgrade warning);  // 0..14
    void ShowWarningInventory();                        // the inventory button's dot
    void HideWarningInventory();
    void ShowWarningLuckyWheel();
    void HideWarningLuckyWheel();
    void ShowWarningLuckyWheel(WarningUpgrade warning);  // 15 and 16 only
    void HideWarningLuckyWheel(WarningUpgrade warning);
    void ShowWarningCommunity();
    void HideWarningCommunity();
    void ShowWarningCommunity(Community warning);  // lights the community button's dot too
    void HideWarningCommunity(Community warning);  // that dot only
    // Switch a dot only when it is not already in that state.
    void ShowWarning(GameObject* dot);
    void HideWarning(GameObject* dot);

    // Whether a dot is lit (for the features re-checking theirs, and for tests).
    bool IsShown(WarningUpgrade warning) const;
    bool IsShown(Community warning) const;

    // Dot object names (scene data), by enumeration value.
    std::array<std::string, 17> upgradeDots{
        "warningUpgradeGunPrimary", "warningUpgradeGunSpecial", "warningUpgradeCharacter", "warningUpgradeGunM",
        "warningUpgradeGunH", "warningUpgradeGunF", "warningUpgradeGunS", "warningUpgradeGunL",
        "warningUpgradeGunC", "warningBtnUpgradeDamageGun", "warningBtnUpgradeAmmoGun",
        "warningUpgradeCharacterMeii", "warningUpgradeCharacterGordon", "warningBtnUpgradeHP",
        "warningBtnUpgradeSkill", "warningFreeSpin", "warningVideoToSpin"};
    std::array<std::string, 7> communityDots{"warningLikeUs", "warningJoinGroup", "warningShareFB",
                                             "warningClaimReward1Fr", "warningClaimReward5Fr",
                                             "warningClaimReward10Fr", "warningClaimReward20Fr"};
    std::string warningInventory = "warningInventory";
    std::string warningLuckyWheel = "warningLuckyWheel";
    std::string warningCommunity = "warningCommunity";

private:
    GameObject* Dot(const std::string& name) const;
    GameObject* Dot(WarningUpgrade warning) const;
    GameObject* Dot(Community warning) const;
};

}  // namespace sv
