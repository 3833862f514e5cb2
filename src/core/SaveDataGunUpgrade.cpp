/*
 * Keeps the gun upgrade steps in memory and moves them between resource, store and files through
 * the SavedTable helpers. Every save writes the same text to the store key and the project file.
 * Rows are taken as parsed, without a range check.
 */
#include "core/SaveDataGunUpgrade.h"

#include "core/PlayerPrefContext.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"
#include "platform/Log.h"

namespace sv {

void SaveDataGunUpgrade::Init() {}

void SaveDataGunUpgrade::Load(const std::string& path) {
    Init();
    auto table = SavedTable::SeedFromResource<GunUpgradeContainer>(path, PlayerPrefContext::GUN_M_UPGRADE);
    if (!table) {
        // The table in memory is replaced only after a successful seed, so a failure leaves the
        // earlier rows in place.
        SavedTable::LogKeptPrevious("gun upgrade", !gunContainer.listGunUpgrade.empty());
        return;
    }
    gunContainer = std::move(*table);
}

GunUpgradeContainer SaveDataGunUpgrade::LoadGunsUpgrade(const std::string& path) {
    // Writes the store key on success but does not touch gunContainer; only the returned table
    // carries the rows.
    return SavedTable::SeedFromResource<GunUpgradeContainer>(path, PlayerPrefContext::GUN_M_UPGRADE)
        .value_or(GunUpgradeContainer{});
}

void SaveDataGunUpgrade::LoadDataGuns() {
    Init();
    // Replaces the memory without a fallback: an empty or unreadable stored text gives an empty
    // table here.
    gunContainer = LoadGunsUpgradeData();
}

GunUpgradeContainer SaveDataGunUpgrade::LoadGunsUpgradeData() {
    return SavedTable::Parse<GunUpgradeContainer>(StoreAccess::GetString(PlayerPrefContext::GUN_M_UPGRADE),
                                                  "stored GunMUpGrade");
}

GunUpgradeContainer SaveDataGunUpgrade::LoadGunsUpgrade2(const std::string& path) {
    return SavedTable::SeedFromFile<GunUpgradeContainer>(path, PlayerPrefContext::GUN_M_UPGRADE)
        .value_or(GunUpgradeContainer{});
}

void SaveDataGunUpgrade::SaveOverideGunUpgade(const GunUpgradeContainer& table) { SaveGunsUpgrade(table); }

void SaveDataGunUpgrade::Save(const GunUpgradeContainer& table) { SaveGunsUpgrade(table); }

void SaveDataGunUpgrade::SaveGunsUpgrade(const GunUpgradeContainer& table) {
    // SavedTable::Write takes a non-const reference, so the constant argument has to be copied
    // first.
    GunUpgradeContainer copy = table;
    const std::string text = SavedTable::Write(copy);
    StoreAccess::SetString(PlayerPrefContext::GUN_M_UPGRADE, text);
    SavedTable::WriteFileAtomically(pathFile, text);
}

void SaveDataGunUpgrade::AddGunData(const GunUpgrade& row) {
    // The test is by address, so an equal row held elsewhere is appended as another entry.
    if (SavedTable::Contains(gunContainer.listGunUpgrade, row)) return;
    gunContainer.listGunUpgrade.push_back(row);
}

void SaveDataGunUpgrade::ClearGunsList() { gunContainer.listGunUpgrade.clear(); }

std::string SaveDataGunUpgrade::LoadResourceTextfile(const std::string& path) {
    return SavedTable::ResourceText(path);
}

}  // namespace sv
