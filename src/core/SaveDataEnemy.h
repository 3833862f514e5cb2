#pragma once
#include <optional>
#include <string>

#include "core/EnemyContainer.h"

namespace sv {

// The in-memory enemy table and its moves between "Data/enemys", the store key "EnemysData"
// and the project file. No player action changes it, so the loader always seeds it afresh.
class SaveDataEnemy {
public:
    SaveDataEnemy() = delete;

    static inline EnemyContainer enemyContainer;
    static inline std::string pathFile = "Resources/Data/enemys.json";
    static constexpr const char* kShippedPath = "Data/enemys";

    // Why a record cannot be played with (a kind no template can name, health that no shot can
    // take away, impossible speeds), or nothing.
    static std::optional<std::string> CheckEnemy(const EnemyData& enemy);

    static void Init();
    static void Load(const std::string& path);
    static EnemyContainer LoadEnemys2(const std::string& path);
    static void LoadDataEnemys();
    static EnemyContainer LoadEnemysData();
    static EnemyContainer LoadEnemys(const std::string& path);
    // The enemy table's override save also writes the project file: it is a design-time save.
    static void SaveOverideEnemy(const EnemyContainer& table);
    static void Save(const EnemyContainer& table);
    static void SaveEnemy(const EnemyContainer& table);
    static void AddEnemyData(const EnemyData& enemy);
    static void ClearEnemysList();
    static std::string LoadResourceTextfile(const std::string& path);
};

}  // namespace sv
