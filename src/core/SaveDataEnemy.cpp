#include "core/SaveDataEnemy.h"

#include "core/PlayerPrefContext.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"
#include "platform/Log.h"

namespace sv {

void SaveDataEnemy::Init() {}

void SaveDataEnemy::Load(const std::string& path) {
    Init();
    auto table = SavedTable::SeedFromResource<EnemyContainer>(path, PlayerPrefContext::ENEMYS_DATA);
    if (!table) {
        Log::Warning("kept the previous enemy table");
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

void SaveDataEnemy::SaveOverideEnemy(const EnemyContainer& table) { SaveEnemy(table); }

void SaveDataEnemy::Save(const EnemyContainer& table) { SaveEnemy(table); }

void SaveDataEnemy::SaveEnemy(const EnemyContainer& table) {
    EnemyContainer copy = table;
    const std::string text = SavedTable::Write(copy);
    StoreAccess::SetString(PlayerPrefContext::ENEMYS_DATA, text);
    SavedTable::WriteFileAtomically(pathFile, text);
}

void SaveDataEnemy::AddEnemyData(const EnemyData& enemy) {
    if (SavedTable::Contains(enemyContainer.enemys, enemy)) {
        Log::Info("exits " + std::to_string(enemy.EnemyID));
        return;
    }
    enemyContainer.enemys.push_back(enemy);
}

void SaveDataEnemy::ClearEnemysList() { enemyContainer.enemys.clear(); }

std::string SaveDataEnemy::LoadResourceTextfile(const std::string& path) { return SavedTable::ResourceText(path); }

}  // namespace sv
