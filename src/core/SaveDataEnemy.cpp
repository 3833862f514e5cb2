/*
 * Moves the enemy table between a resource, the preference store, a project file and one static
 * table in memory. Load replaces the table in memory only when the resource yields one, while
 * LoadDataEnemys replaces it with whatever the stored text parses to, even an empty table. Both
 * save functions end in SaveEnemy, which writes the store first and then the file. AddEnemyData
 * and ClearEnemysList change memory alone, so a save must follow if the change is to last.
 */
#include "core/SaveDataEnemy.h"

#include "core/PlayerPrefContext.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"
#include "platform/Log.h"

namespace sv {

// Stops at the first rule that fails, so a record with several bad values reports one reason, led
// by its id.
std::optional<std::string> SaveDataEnemy::CheckEnemy(const EnemyData& enemy) {
    const std::string id = "enemy " + std::to_string(enemy.EnemyID);
    // Both ends are included. NaN and the infinities fail, so they cannot slip through as a health
    // or a speed.
    auto inRange = [](float v, float low, float high) { return SavedTable::Finite(v) && v >= low && v <= high; };
    if (enemy.EnemyID < 0) return id + ": EnemyID below 0";
    // The range test lets 0 through, so health needs the second test: 0.5 and 1000000 pass, 0 does
    // not. For the speeds below, 0 is allowed.
    if (!inRange(enemy.HealthEnemy, 0.0f, 1'000'000.0f) || enemy.HealthEnemy <= 0.0f) {
        return id + ": HealthEnemy outside (0, 1000000]";
    }
    if (!inRange(enemy.SpeedEnemy, 0.0f, 1000.0f)) return id + ": SpeedEnemy outside 0..1000";
    if (enemy.DamageEnemy < 0 || enemy.DamageEnemy > 100000) return id + ": DamageEnemy outside 0..100000";
    if (enemy.DamageBullet < 0 || enemy.DamageBullet > 100000) return id + ": DamageBullet outside 0..100000";
    if (!inRange(enemy.SpeedBullet, 0.0f, 1000.0f)) return id + ": SpeedBullet outside 0..1000";
    return std::nullopt;
}

void SaveDataEnemy::Init() {}

void SaveDataEnemy::Load(const std::string& path) {
    Init();
    auto table = SavedTable::SeedFromResource<EnemyContainer>(path, PlayerPrefContext::ENEMYS_DATA);
    // The old records stay in use when the resource gives no table, and the log is told whether
    // there were any.
    if (!table) {
        SavedTable::LogKeptPrevious("enemy", !enemyContainer.enemys.empty());
        return;
    }
    enemyContainer = std::move(*table);
}

EnemyContainer SaveDataEnemy::LoadEnemys2(const std::string& path) {
    return SavedTable::SeedFromResource<EnemyContainer>(path, PlayerPrefContext::ENEMYS_DATA)
        .value_or(EnemyContainer{});
}

void SaveDataEnemy::LoadDataEnemys() {
    Init();
    enemyContainer = LoadEnemysData();
    Log::Info("Load success, number enemys loaded: " + std::to_string(enemyContainer.enemys.size()));
}

EnemyContainer SaveDataEnemy::LoadEnemysData() {
    return SavedTable::Parse<EnemyContainer>(StoreAccess::GetString(PlayerPrefContext::ENEMYS_DATA),
                                             "stored EnemysData");
}

EnemyContainer SaveDataEnemy::LoadEnemys(const std::string& path) {
    return SavedTable::SeedFromFile<EnemyContainer>(path, PlayerPrefContext::ENEMYS_DATA)
        .value_or(EnemyContainer{});
}

// The project file is written here too, unlike in SaveOverideAmmoData, which changes only the
// store.
void SaveDataEnemy::SaveOverideEnemy(const EnemyContainer& table) { SaveEnemy(table); }

void SaveDataEnemy::Save(const EnemyContainer& table) { SaveEnemy(table); }

void SaveDataEnemy::SaveEnemy(const EnemyContainer& table) {
    EnemyContainer copy = table;
    // One text serves both writes, so the store and the file hold the same table.
    const std::string text = SavedTable::Write(copy);
    StoreAccess::SetString(PlayerPrefContext::ENEMYS_DATA, text);
    SavedTable::WriteFileAtomically(pathFile, text);
}

void SaveDataEnemy::AddEnemyData(const EnemyData& enemy) {
    // A record already in the table is logged by its id and not added again.
    if (SavedTable::Contains(enemyContainer.enemys, enemy)) {
        Log::Info("exits " + std::to_string(enemy.EnemyID));
        return;
    }
    enemyContainer.enemys.push_back(enemy);
}

void SaveDataEnemy::ClearEnemysList() { enemyContainer.enemys.clear(); }

std::string SaveDataEnemy::LoadResourceTextfile(const std::string& path) { return SavedTable::ResourceText(path); }

}  // namespace sv
