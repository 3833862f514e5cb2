/*
 * Moves the ammunition table between a shipped resource, the preference store, a project file and
 * one static table in memory. Load takes the table from a resource; LoadDataAmmo takes the stored
 * text, drops the records CheckAmmo refuses, and falls back first to the shipped table and then to
 * what memory already holds. Functions that return a table leave the one in memory alone. Saving
 * works on the table it is given, so a change by AddAmmoData or ClearAmmoList lasts only if a
 * caller then saves that table.
 */
#include "core/SaveDataAmmo.h"

#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"
#include "platform/Log.h"

namespace sv {

// Gives the reason for refusing a record, or nothing when it is usable. Both limits are allowed:
// amounts of 0 and 1000000 pass, -1 and 1000001 do not.
std::optional<std::string> SaveDataAmmo::CheckAmmo(const AmmoData& ammo) {
    const std::string id = "ammunition of gun " + std::to_string(ammo.GunID);
    // This relies on GUN_M being the lowest gun id and GUN_C_PLUS the highest; a gun added outside
    // that range would have its records dropped.
    if (ammo.GunID < GameContext::GUN_M || ammo.GunID > GameContext::GUN_C_PLUS) return id + ": unknown gun id";
    if (ammo.BaseAmmo < 0 || ammo.BaseAmmo > 1'000'000) return id + ": base allowance outside 0..1000000";
    if (ammo.CurrentAmmo < 0 || ammo.CurrentAmmo > 1'000'000) return id + ": allowance outside 0..1000000";
    return std::nullopt;
}

void SaveDataAmmo::Init() {}

void SaveDataAmmo::Load(const std::string& path) {
    Init();
    auto table = SavedTable::SeedFromResource<AmmoContainer>(path, PlayerPrefContext::AMMO_DATA);
    // On failure the table in memory stays as it was, and the log is the only sign of it, since
    // nothing is returned.
    if (!table) {
        SavedTable::LogKeptPrevious("ammunition", !ammoDataContainer.ammos.empty());
        return;
    }
    ammoDataContainer = std::move(*table);
}

AmmoContainer SaveDataAmmo::LoadAmmoDataFromJson(const std::string& path) {
    return SavedTable::SeedFromResource<AmmoContainer>(path, PlayerPrefContext::AMMO_DATA)
        .value_or(AmmoContainer{});
}

void SaveDataAmmo::LoadDataAmmo() {
    Init();
    AmmoContainer table = LoadAmmoDataFromPlayerPref();
    if (table.ammos.empty()) {
        const std::string shippedPath(kShippedPath);
        Log::Warning("stored AmmoData holds no usable record; using the shipped table " + shippedPath);
        const std::string shipped = LoadResourceTextfile(shippedPath);
        auto parsed = shipped.empty() ? std::nullopt : SavedTable::TryParse<AmmoContainer>(shipped, shippedPath);
        // A table that parses but has no records counts as a failure too, so it cannot replace
        // records already in memory.
        if (parsed && !parsed->ammos.empty()) {
            table = std::move(*parsed);
        } else {
            SavedTable::LogKeptPrevious("ammunition", !ammoDataContainer.ammos.empty());
            table = ammoDataContainer;
        }
    }
    ammoDataContainer = std::move(table);
    Log::Info("Load success, number ammo loaded: " + std::to_string(ammoDataContainer.ammos.size()));
}

AmmoContainer SaveDataAmmo::LoadAmmoDataFromPlayerPref() {
    AmmoContainer table =
        SavedTable::Parse<AmmoContainer>(StoreAccess::GetString(PlayerPrefContext::AMMO_DATA), "stored AmmoData");
    SavedTable::DropInvalid<AmmoData>(table.ammos, "AmmoData", CheckAmmo);
    return table;
}

AmmoContainer SaveDataAmmo::LoadAmmoData(const std::string& path) {
    return SavedTable::SeedFromFile<AmmoContainer>(path, PlayerPrefContext::AMMO_DATA)
        .value_or(AmmoContainer{});
}

void SaveDataAmmo::SaveOverideAmmoData(const AmmoContainer& table) {
    AmmoContainer copy = table;
    // Only the store is written here; SaveAmmoData writes the project file as well.
    StoreAccess::SetString(PlayerPrefContext::AMMO_DATA, SavedTable::Write(copy));
}

void SaveDataAmmo::Save(const AmmoContainer& table) { SaveAmmoData(table); }

void SaveDataAmmo::SaveAmmoData(const AmmoContainer& table) {
    AmmoContainer copy = table;
    // Made once, so the store and the file receive the same text.
    const std::string text = SavedTable::Write(copy);
    StoreAccess::SetString(PlayerPrefContext::AMMO_DATA, text);
    SavedTable::WriteFileAtomically(pathFile, text);
}

void SaveDataAmmo::AddAmmoData(const AmmoData& ammo) {
    // A record that Contains finds is logged and left out, and the table does not change.
    if (SavedTable::Contains(ammoDataContainer.ammos, ammo)) {
        Log::Info("exits " + std::to_string(ammo.GunID));
        return;
    }
    ammoDataContainer.ammos.push_back(ammo);
}

void SaveDataAmmo::ClearAmmoList() { ammoDataContainer.ammos.clear(); }

std::string SaveDataAmmo::LoadResourceTextfile(const std::string& path) { return SavedTable::ResourceText(path); }

}  // namespace sv
