#pragma once
#include <optional>
#include <string>

#include "core/PlayersContainer.h"

namespace sv {

// The in-memory character table and its moves between "Data/players", the store key
// "PlayerData" and the project file.
class SaveDataPlayer {
public:
    SaveDataPlayer() = delete;

    static inline PlayersContainer playerContainer;
    static inline std::string pathFile = "Resources/Data/players.json";

    static void Init();
    static void Load(const std::string& path);
    static PlayersContainer LoadPlayer2(const std::string& path);
    // Reads "PlayerData" back; an unreadable or empty stored table gives the shipped one, since
    // an empty character table would start a level with 0 health and no skill cooldown.
    static void LoadDataPlayers();
    static PlayersContainer LoadPlayerData();
    static PlayersContainer LoadPlayer(const std::string& path);
    static void SaveOveridePlayer(const PlayersContainer& table);
    static void Save(const PlayersContainer& table);
    static void SavePlayer(const PlayersContainer& table);
    static void AddPlayerData(const PlayerData& player);
    static void ClearGunsList();
    static std::string LoadResourceTextfile(const std::string& path);

    static std::optional<std::string> CheckPlayer(const PlayerData& player);
    // The shipped table the stored one falls back to.
    static constexpr const char* kShippedPath = "Data/players";
};

}  // namespace sv
