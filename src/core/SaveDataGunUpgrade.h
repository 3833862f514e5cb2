#pragma once
#include <string>

#include "core/GunUpgradeContainer.h"

namespace sv {

// The design editor's gun-M damage-step table: "Data/guns_m", the store key "GunMUpGrade" and
// the project file.
class SaveDataGunUpgrade {
public:
    SaveDataGunUpgrade() = delete;

    static inline GunUpgradeContainer gunContainer;
    static inline std::string pathFile = "Resources/Data/guns_m.json";

    static void Init();
    static void Load(const std::string& path);
    static GunUpgradeContainer LoadGunsUpgrade(const std::string& path);
    static void LoadDataGuns();
    static GunUpgradeContainer LoadGunsUpgradeData();
    static GunUpgradeContainer LoadGunsUpgrade2(const std::string& path);
    // Like the enemy table, a design-time save: the store key and the project file.
    static void SaveOverideGunUpgade(const GunUpgradeContainer& table);
    static void Save(const GunUpgradeContainer& table);
    static void SaveGunsUpgrade(const GunUpgradeContainer& table);
    static void AddGunData(const GunUpgrade& row);
    static void ClearGunsList();
    static std::string LoadResourceTextfile(const std::string& path);
};

}  // namespace sv
