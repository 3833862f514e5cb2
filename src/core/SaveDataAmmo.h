#pragma once
#include <optional>
#include <string>

#include "core/AmmoContainer.h"

namespace sv {

// The in-memory ammunition table and its moves between "Data/AmmoData", the store key
// "AmmoData" and the project file.
class SaveDataAmmo {
public:
    SaveDataAmmo() = delete;

    static inline AmmoContainer ammoDataContainer;
    static inline std::string pathFile = "Resources/Data/AmmoData.json";

    static void Init();
    static void Load(const std::string& path);
    static AmmoContainer LoadAmmoDataFromJson(const std::string& path);
    // Reads "AmmoData" back; an unreadable or empty stored table gives the shipped one.
    static void LoadDataAmmo();
    static AmmoContainer LoadAmmoDataFromPlayerPref();
    static AmmoContainer LoadAmmoData(const std::string& path);
    static void SaveOverideAmmoData(const AmmoContainer& table);
    static void Save(const AmmoContainer& table);
    static void SaveAmmoData(const AmmoContainer& table);
    static void AddAmmoData(const AmmoData& ammo);
    static void ClearAmmoList();
    static std::string LoadResourceTextfile(const std::string& path);

    static std::optional<std::string> CheckAmmo(const AmmoData& ammo);
    // The shipped table the stored one falls back to.
    static constexpr const char* kShippedPath = "Data/AmmoData";
};

}  // namespace sv
