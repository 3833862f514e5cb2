/*
 * Reads and writes the player's progress and balances through StoreAccess. Mode and gun numbers
 * are first turned into a store key, and a number without a key never reaches the store. Balances
 * are saved as given and corrected when read, while potions and grenades are added to the stored
 * count and clamped to the int range.
 */
#include "core/CacheGame.h"

#include <algorithm>
#include <limits>

#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/Log.h"

namespace sv {
namespace {

// An unlisted mode gives an empty view, which the caller must test before using it as a key.
std::string_view MaxLevelKey(int modeGame) {
    switch (modeGame) {
        case GameContext::NORMAL: return PlayerPrefContext::NORMAL_MAX_LEVEL;
        case GameContext::HARD: return PlayerPrefContext::HARD_MAX_LEVEL;
        case GameContext::HELL: return PlayerPrefContext::HELL_MAX_LEVEL;
        default: return {};
    }
}

std::string_view UnlockKey(int gunID) {
    switch (gunID) {
        case GameContext::GUN_S: return PlayerPrefContext::GUN_S_UNLOCK;
        case GameContext::GUN_F: return PlayerPrefContext::GUN_F_UNLOCK;
        case GameContext::GUN_C: return PlayerPrefContext::GUN_C_UNLOCK;
        case GameContext::GUN_L: return PlayerPrefContext::GUN_L_UNLOCK;
        case GameContext::GUN_H: return PlayerPrefContext::GUN_H_UNLOCK;
        default: return {};
    }
}

}  // namespace

int CacheGame::GetCurrentLevel() { return GameContext::currentLevel; }

// Uses the mode currently held in GameContext::numHard.
int CacheGame::GetMaxLevel3Difficult() { return GetMaxLevel3Difficult(GameContext::numHard); }

int CacheGame::GetMaxLevel3Difficult(int modeGame) {
    const std::string_view key = MaxLevelKey(modeGame);
    return key.empty() ? 0 : StoreAccess::GetInt(key);
}

// A gun without an unlock key reads as locked, and so does any stored value other than 1.
bool CacheGame::GetStateUnlockGun(int gunID) {
    const std::string_view key = UnlockKey(gunID);
    return !key.empty() && StoreAccess::GetInt(key) == 1;
}

void CacheGame::SetStateUnlockGun(int gunID) {
    const std::string_view key = UnlockKey(gunID);
    if (!key.empty()) StoreAccess::SetInt(key, 1);
}

void CacheGame::SaveCoin(int numberCoin) { StoreAccess::SetInt(PlayerPrefContext::TOTAL_COIN, numberCoin); }

// SaveCoin stores its argument unchecked, so the floor is applied here: a stored -50 reads as 0
// and stays -50 in the store.
int CacheGame::GetTotalCoins() { return std::max(0, StoreAccess::GetInt(PlayerPrefContext::TOTAL_COIN)); }

void CacheGame::SaveGem(int numbeGems) { StoreAccess::SetInt(PlayerPrefContext::TOTAL_GEM, numbeGems); }

int CacheGame::GetTotalGems() { return std::max(0, StoreAccess::GetInt(PlayerPrefContext::TOTAL_GEM)); }

void CacheGame::SaveTimeQuitGame() { DateTimeText::WriteNow(PlayerPrefContext::SAVE_TIME); }

// A missing or unreadable time is answered with the present one, so callers get usable text. The
// replacement is not written back.
std::string CacheGame::GetTimeQuitGame() {
    std::string text = StoreAccess::GetString(PlayerPrefContext::SAVE_TIME);
    if (!DateTimeText::Decode(text)) return DateTimeText::Now();
    return text;
}

void CacheGame::AddHealPotion(int number) {
    // Widened to 64 bits before adding, so the sum cannot overflow: 2147483647 plus 5 is stored as
    // 2147483647.
    const std::int64_t total = std::int64_t{StoreAccess::GetInt(PlayerPrefContext::TOTAL_HP)} + number;
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, ClampBalance(total));
    Notify("Number HP +" + std::to_string(number));
}

void CacheGame::AddGrenade(int number) {
    const std::int64_t total = std::int64_t{StoreAccess::GetInt(PlayerPrefContext::TOTAL_GRENADE)} + number;
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, ClampBalance(total));
    Notify("Number Grenade +" + std::to_string(number));
}

int CacheGame::ClampBalance(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void CacheGame::Notify(const std::string& message) { Log::Info(message); }

// Also refreshes the shared flag, so code reading GameContext::isX2Coins directly sees the store
// as of the last call here.
bool CacheGame::IsX2Coins() {
    GameContext::isX2Coins = StoreAccess::GetInt(PlayerPrefContext::X2_COIN_REWARD) == 1;
    return GameContext::isX2Coins;
}

}  // namespace sv
