/*
 * Looks up the upgrade step tables and the base character table. An id is first turned into a
 * Place, which pairs a store key with a shipped resource path, and that pair goes to Load. An id
 * without a Place ends there with a default-built table, so neither the store nor the resources
 * are read for it.
 */
#include "economy/UpgradeTables.h"

#include "core/PlayerPrefContext.h"

namespace sv {

using K = PlayerPrefContext;

// The key and the path in a row must belong to the same gun: Load stores the shipped table under
// that key, so a mixed pair would keep serving the wrong steps from the store. Id 0 or 12 gives an
// empty Place.
UpgradeTables::Place UpgradeTables::GunStepsPlace(int gunID) {
    switch (gunID) {
        case 1: return {K::GUN_M_UPGRADE, "Data/Upgrade/Guns/guns_m"};
        case 2: return {K::GUN_S_UPGRADE, "Data/Upgrade/Guns/guns_s"};
        case 3: return {K::GUN_S_PLUS_UPGRADE, "Data/Upgrade/Guns/guns_s_plus"};
        case 4: return {K::GUN_F_UPGRADE, "Data/Upgrade/Guns/guns_f"};
        case 5: return {K::GUN_F_PLUS_UPGRADE, "Data/Upgrade/Guns/guns_f_plus"};
        case 6: return {K::GUN_C_UPGRADE, "Data/Upgrade/Guns/guns_c"};
        case 7: return {K::GUN_L_UPGRADE, "Data/Upgrade/Guns/guns_l"};
        case 8: return {K::GUN_L_PLUS_UPGRADE, "Data/Upgrade/Guns/guns_l_plus"};
        case 9: return {K::GUN_H_UPGRADE, "Data/Upgrade/Guns/guns_h"};
        case 10: return {K::GUN_H_PLUS_UPGRADE, "Data/Upgrade/Guns/guns_h_plus"};
        case 11: return {K::GUN_C_PLUS_UPGRADE, "Data/Upgrade/Guns/guns_c_plus"};
        default: return {};
    }
}

UpgradeTables::Place UpgradeTables::SkillStepsPlace(int charID) {
    switch (charID) {
        case 1: return {K::DATA_SKILL_UPGRADE_CHARACTER_MEII, "Data/Upgrade/Characters/Meii"};
        case 2: return {K::DATA_SKILL_UPGRADE_CHARACTER_GORDON, "Data/Upgrade/Characters/Gordon"};
        case 3: return {K::DATA_SKILL_UPGRADE_CHARACTER_SIA, "Data/Upgrade/Characters/Sia"};
        default: return {};
    }
}

// The empty key marks an unknown gun: id 12 returns an empty container, while id 3 loads
// guns_s_plus.
GunUpgradeContainer UpgradeTables::GunSteps(int gunID) {
    const Place place = GunStepsPlace(gunID);
    return place.key.empty() ? GunUpgradeContainer{} : Load<GunUpgradeContainer>(place.key, place.path);
}

AmmoUpgradeContainer UpgradeTables::AmmoSteps() {
    return Load<AmmoUpgradeContainer>(K::AMMO_UPGRADE, "Data/Upgrade/Guns/ammo");
}

HPPlayerUpgradeContainer UpgradeTables::HPSteps() {
    return Load<HPPlayerUpgradeContainer>(K::HP_CHARACTER_UPGRADE, "Data/Upgrade/Characters/HPCharacterUpgradeData");
}

// Same guard as GunSteps, here for character ids outside 1..3.
DataSkillUpgradeCharacter UpgradeTables::SkillSteps(int charID) {
    const Place place = SkillStepsPlace(charID);
    return place.key.empty() ? DataSkillUpgradeCharacter{} : Load<DataSkillUpgradeCharacter>(place.key, place.path);
}

DataBaseCharacter UpgradeTables::BaseCharacters() {
    return Load<DataBaseCharacter>(K::BASE_DATA_PLAYER, "Data/Base/BasePlayers");
}

}  // namespace sv
