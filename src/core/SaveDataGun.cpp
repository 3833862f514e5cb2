/*
 * Holds the gun table in memory and moves it between the shipped resource, the store and the
 * project file, refusing stored or downloaded records outside the playable ranges. A downloaded
 * table can stand in for the store-backed one. While it does, remote_ keeps both the table as
 * received and the stored one, and both save paths go through TableToStore to tell the game's own
 * changes from downloaded values. Load, LoadDataGuns and ClearGunsList end that state, because
 * gunContainer then no longer holds the download.
 */
#include "core/SaveDataGun.h"

#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"
#include "platform/Log.h"

namespace sv {
namespace {

// Gives the first match when an id occurs twice. The pointer refers into the table's vector, so it
// is good only while that vector is left unchanged.
const Gun* FindById(const GunsContainer& table, int gunID) {
    for (const Gun& gun : table.guns) {
        if (gun.GunID == gunID) return &gun;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> SaveDataGun::CheckGun(const Gun& gun) {
    const std::string id = "gun " + std::to_string(gun.GunID);
    if (gun.GunID < GameContext::GUN_M || gun.GunID > GameContext::GUN_C_PLUS) return id + ": unknown gun id";
    // The finite test is needed because NaN compares false with both bounds and would pass them. A
    // rate of 10 is accepted, while 0 and 10.5 are refused.
    if (!SavedTable::Finite(gun.FireRate) || gun.FireRate <= 0.0f || gun.FireRate > 10.0f) {
        return id + ": fire rate outside (0, 10] s";
    }
    if (!SavedTable::Finite(gun.SpeedBullet) || gun.SpeedBullet <= 0.0f || gun.SpeedBullet > 1000.0f) {
        return id + ": bullet speed outside (0, 1000]";
    }
    if (gun.DamageBullet < 1 || gun.DamageBullet > 100000) return id + ": damage outside 1..100000";
    return std::nullopt;
}

void SaveDataGun::Init() {
    // The table is held by value, so there is always one to fill.
}

void SaveDataGun::Load(const std::string& path) {
    Init();
    auto table = SavedTable::SeedFromResource<GunsContainer>(path, PlayerPrefContext::GUN_DATA);
    // A failed seed returns before anything is assigned, so the table in memory and any active
    // download stay as they were.
    if (!table) {
        SavedTable::LogKeptPrevious("gun", !gunContainer.guns.empty());
        return;
    }
    gunContainer = std::move(*table);
    ForgetRemote();
}

GunsContainer SaveDataGun::LoadGuns2(const std::string& path) {
    // Seeds the store like Load but leaves gunContainer alone; the caller gets the table, or an
    // empty one on failure.
    return SavedTable::SeedFromResource<GunsContainer>(path, PlayerPrefContext::GUN_DATA)
        .value_or(GunsContainer{});
}

void SaveDataGun::LoadDataGuns() {
    Init();
    GunsContainer table = LoadGunsData();
    // Reached when the stored text is empty, does not parse, or lost every record to CheckGun. The
    // replacement goes into memory only; the stored text stays until the next save.
    if (table.guns.empty()) {
        const std::string shippedPath(gunsDataPath);
        Log::Warning("stored GunData holds no usable record; using the shipped table " + shippedPath);
        const std::string shipped = LoadResourceTextfile(shippedPath);
        auto parsed = shipped.empty() ? std::nullopt : SavedTable::TryParse<GunsContainer>(shipped, shippedPath);
        if (parsed && !parsed->guns.empty()) {
            table = std::move(*parsed);
        } else {
            SavedTable::LogKeptPrevious("gun", !gunContainer.guns.empty());
            // Copying the current table back lets the assignment below run in every case without
            // emptying the memory.
            table = gunContainer;
        }
    }
    gunContainer = std::move(table);
    ForgetRemote();
    Log::Info("Load success, number guns loaded: " + std::to_string(gunContainer.guns.size()));
}

GunsContainer SaveDataGun::LoadGunsData() {
    GunsContainer table =
        SavedTable::Parse<GunsContainer>(StoreAccess::GetString(PlayerPrefContext::GUN_DATA), "stored GunData");
    SavedTable::DropInvalid<Gun>(table.guns, "GunData", CheckGun);
    return table;
}

GunsContainer SaveDataGun::LoadGunsFromUrl(const std::string& json) {
    GunsContainer table = SavedTable::Parse<GunsContainer>(json, "downloaded gun table");
    SavedTable::DropInvalid<Gun>(table.guns, "the downloaded gun table", CheckGun);
    return table;
}

GunsContainer SaveDataGun::LoadGuns(const std::string& path) {
    return SavedTable::SeedFromFile<GunsContainer>(path, PlayerPrefContext::GUN_DATA)
        .value_or(GunsContainer{});
}

GunsContainer SaveDataGun::TableToStore(const GunsContainer& table) {
    if (!remote_) return table;
    // Only what the game changed after the download goes into the stored table.
    GunsContainer merged = remote_->stored;
    for (const Gun& gun : table.guns) {
        const Gun* received = FindById(remote_->received, gun.GunID);
        // A record equal to the one received was not touched by the game, so its stored version
        // stays. If the store has damage 20, the download 30 and the game raises it to 35, the
        // record with 35 replaces the stored one; at 30 the stored 20 remains. Records are
        // compared and taken whole.
        if (received && *received == gun) continue;
        bool replaced = false;
        for (Gun& stored : merged.guns) {
            if (stored.GunID == gun.GunID) {
                stored = gun;
                replaced = true;
                break;
            }
        }
        if (!replaced) merged.guns.push_back(gun);
    }
    // Remembering the merged result lets the next save, or a second download, build on changes
    // already saved instead of on the table from before the first download.
    remote_->stored = merged;
    return merged;
}

void SaveDataGun::SaveOverideGun(const GunsContainer& table) {
    GunsContainer toStore = TableToStore(table);
    StoreAccess::SetString(PlayerPrefContext::GUN_DATA, SavedTable::Write(toStore));
}

void SaveDataGun::Save(const GunsContainer& table) { SaveGuns(table); }

void SaveDataGun::SaveGuns(const GunsContainer& table) {
    GunsContainer toStore = TableToStore(table);
    const std::string text = SavedTable::Write(toStore);
    StoreAccess::SetString(PlayerPrefContext::GUN_DATA, text);
    SavedTable::WriteFileAtomically(pathFile, text);
}

void SaveDataGun::AddGunData(const Gun& gun) {
    if (SavedTable::Contains(gunContainer.guns, gun)) {
        Log::Info("exits " + std::to_string(gun.GunID));
        return;
    }
    gunContainer.guns.push_back(gun);
}

void SaveDataGun::ClearGunsList() {
    gunContainer.guns.clear();
    ForgetRemote();
}

std::string SaveDataGun::LoadResourceTextfile(const std::string& path) { return SavedTable::ResourceText(path); }

void SaveDataGun::UseRemoteTable(const GunsContainer& table) {
    // On a second download gunContainer already holds downloaded values, so the stored table kept
    // from the first one is carried over.
    GunsContainer stored = remote_ ? remote_->stored : gunContainer;
    remote_ = Remote{table, std::move(stored)};
    gunContainer = table;
}

void SaveDataGun::ForgetRemote() { remote_.reset(); }

}  // namespace sv
