/*
 * Keeps the character table in memory, fills it from the shipped resource or the store, and writes
 * it back. Records read from the store pass through CheckPlayer first, and a table left empty by
 * that falls back to the shipped one, then to whatever was loaded before. The loaders that return
 * a table leave playerContainer alone; Load and LoadDataPlayers are the ones that replace it.
 */
#include "core/SaveDataPlayer.h"

#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"
#include "platform/Log.h"

namespace sv {
namespace {

// Both bounds are included. NaN and infinities are refused whatever the bounds are.
bool InRange(float value, float low, float high) { return SavedTable::Finite(value) && value >= low && value <= high; }

}  // namespace

std::optional<std::string> SaveDataPlayer::CheckPlayer(const PlayerData& player) {
    const std::string id = "character " + std::to_string(player.PlayerID);
    // The checks run in order and the first failure is the reason returned, so a record with
    // several bad values is logged for one of them. The id test relies on the character ids
    // forming one unbroken range between the two constants.
    if (player.PlayerID < GameContext::ID_CHARACTER_MEII || player.PlayerID > GameContext::ID_CHARACTER_SIA) {
        return id + ": unknown character id";
    }
    // Health must be at least 1, so 0.5 is refused, whereas speed, skill damage and the skill
    // values below may be 0.
    if (!InRange(player.Health, 1.0f, 1'000'000.0f)) return id + ": health outside 1..1000000";
    if (!InRange(player.Speed, 0.0f, 1000.0f)) return id + ": speed outside 0..1000";
    if (player.DamageSkill < 0 || player.DamageSkill > 100000) return id + ": skill damage outside 0..100000";
    if (!InRange(player.SkillRadius, 0.0f, 1000.0f) || !InRange(player.SkillDuration, 0.0f, 1000.0f) ||
        !InRange(player.CoolDownSkill, 0.0f, 1000.0f)) {
        return id + ": skill radius, duration or cooldown outside 0..1000";
    }
    return std::nullopt;
}

void SaveDataPlayer::Init() {}

void SaveDataPlayer::Load(const std::string& path) {
    Init();
    auto table = SavedTable::SeedFromResource<PlayersContainer>(path, PlayerPrefContext::PLAYER_DATA);
    // Nothing has been assigned yet, so returning here keeps the previous characters.
    if (!table) {
        SavedTable::LogKeptPrevious("character", !playerContainer.players.empty());
        return;
    }
    playerContainer = std::move(*table);
}

PlayersContainer SaveDataPlayer::LoadPlayer2(const std::string& path) {
    // The store key is overwritten on success even though the table in memory is not.
    return SavedTable::SeedFromResource<PlayersContainer>(path, PlayerPrefContext::PLAYER_DATA)
        .value_or(PlayersContainer{});
}

void SaveDataPlayer::LoadDataPlayers() {
    Init();
    PlayersContainer table = LoadPlayerData();
    if (table.players.empty()) {
        const std::string shippedPath(kShippedPath);
        Log::Warning("stored PlayerData holds no usable record; using the shipped table " + shippedPath);
        const std::string shipped = LoadResourceTextfile(shippedPath);
        // An empty resource text has already been logged by ResourceText, so parsing is skipped
        // rather than logging a second, misleading reason.
        auto parsed = shipped.empty() ? std::nullopt : SavedTable::TryParse<PlayersContainer>(shipped, shippedPath);
        if (parsed && !parsed->players.empty()) {
            table = std::move(*parsed);
        } else {
            SavedTable::LogKeptPrevious("character", !playerContainer.players.empty());
            // With neither a stored nor a shipped table, the current one is copied so that the
            // common assignment below changes nothing.
            table = playerContainer;
        }
    }
    playerContainer = std::move(table);
    Log::Info("Load success, number players loaded: " + std::to_string(playerContainer.players.size()));
}

PlayersContainer SaveDataPlayer::LoadPlayerData() {
    PlayersContainer table = SavedTable::Parse<PlayersContainer>(
        StoreAccess::GetString(PlayerPrefContext::PLAYER_DATA), "stored PlayerData");
    // Bad records are dropped one by one: three stored characters with one at health 0 give a
    // table of two, and the shipped table is not consulted.
    SavedTable::DropInvalid<PlayerData>(table.players, "PlayerData", CheckPlayer);
    return table;
}

PlayersContainer SaveDataPlayer::LoadPlayer(const std::string& path) {
    return SavedTable::SeedFromFile<PlayersContainer>(path, PlayerPrefContext::PLAYER_DATA)
        .value_or(PlayersContainer{});
}

void SaveDataPlayer::SaveOveridePlayer(const PlayersContainer& table) {
    PlayersContainer copy = table;
    // Updates the store alone; SavePlayer also rewrites the project file.
    StoreAccess::SetString(PlayerPrefContext::PLAYER_DATA, SavedTable::Write(copy));
}

void SaveDataPlayer::Save(const PlayersContainer& table) { SavePlayer(table); }

void SaveDataPlayer::SavePlayer(const PlayersContainer& table) {
    PlayersContainer copy = table;
    const std::string text = SavedTable::Write(copy);
    // The store is set before the file, so it holds the new table even when the file cannot be
    // replaced.
    StoreAccess::SetString(PlayerPrefContext::PLAYER_DATA, text);
    SavedTable::WriteFileAtomically(pathFile, text);
}

void SaveDataPlayer::AddPlayerData(const PlayerData& player) {
    if (SavedTable::Contains(playerContainer.players, player)) {
        Log::Info("exits " + std::to_string(player.PlayerID));
        return;
    }
    playerContainer.players.push_back(player);
}

void SaveDataPlayer::ClearGunsList() { playerContainer.players.clear(); }

std::string SaveDataPlayer::LoadResourceTextfile(const std::string& path) { return SavedTable::ResourceText(path); }

}  // namespace sv
