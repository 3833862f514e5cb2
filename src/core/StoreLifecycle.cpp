/*
 * Changes the save as a whole: seeds it on a first run, wipes it, and raises the level reached in
 * the current mode. Values go through StoreAccess, so without an active store nothing is kept, and
 * SeedFirstRun returns true on each call because its marker never sticks.
 */
#include "core/StoreLifecycle.h"

#include <algorithm>
#include <string_view>

#include "core/AchievementContext.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"

namespace sv {

bool StoreLifecycle::SeedFirstRun() {
    using K = PlayerPrefContext;
    const bool fresh = StoreAccess::GetString(K::FIRST_GAME).empty();
    if (fresh) {
        StoreAccess::SetString(K::FIRST_GAME, K::FIRST_GAME_DONE);
        StoreAccess::SetInt(K::TOTAL_COIN, 0);
        StoreAccess::SetInt(K::TOTAL_GEM, 0);
        StoreAccess::SetInt(K::TOTAL_GRENADE, GameContext::NUMBER_GRENADE);
        StoreAccess::SetInt(K::TOTAL_HP, GameContext::NUMBER_HP);
        StoreAccess::SetInt(K::NORMAL_MAX_LEVEL, 1);
        StoreAccess::SetInt(K::HARD_MAX_LEVEL, 1);
        StoreAccess::SetInt(K::HELL_MAX_LEVEL, 1);
        StoreAccess::SetFloat(K::VOLUME_MUSIC, 1.0f);
        StoreAccess::SetFloat(K::VOLUME_SOUND, 1.0f);
        StoreAccess::SetInt(K::STATE_MUSIC, K::MUSIC_SOUND_ON);
        StoreAccess::SetInt(K::STATE_SOUND, K::MUSIC_SOUND_ON);
    }
    // A save cut short between writes can hold a 0 here; play always needs a character and a gun.
    if (StoreAccess::GetInt(K::CURRENT_CHARACTER_EQUIP) == 0) {
        StoreAccess::SetInt(K::CURRENT_CHARACTER_EQUIP, GameContext::ID_CHARACTER_MEII);
    }
    if (StoreAccess::GetInt(K::GUN_EQUIP) == 0) StoreAccess::SetInt(K::GUN_EQUIP, GameContext::GUN_M);
    return fresh;
}

void StoreLifecycle::ClearAllData() {
    StoreAccess::DeleteAll();
    // Has to follow DeleteAll, which would remove this key as well.
    StoreAccess::SetInt(AchievementContext::stringSaveDataAchievement, 0);
    // The copies in memory outlive the deleted keys, so they are reset too; otherwise this run
    // would go on with the old progress.
    AchievementContext::ResetMemory();
    GameContext::ResetRetention();
}

void StoreLifecycle::AdvanceMaxLevel(int newLevel) {
    std::string_view key;
    switch (GameContext::numHard) {
        case GameContext::NORMAL: key = PlayerPrefContext::NORMAL_MAX_LEVEL; break;
        case GameContext::HARD: key = PlayerPrefContext::HARD_MAX_LEVEL; break;
        case GameContext::HELL: key = PlayerPrefContext::HELL_MAX_LEVEL; break;
        // An unknown mode has no key to write to.
        default: return;
    }
    // One past the last level means every level is cleared; nothing higher is ever stored.
    newLevel = std::min(newLevel, GameContext::MAX_LEVEL + 1);
    // Replaying an early level does not lower the record: with 7 stored, a 3 is dropped, while an
    // 8 is written if MAX_LEVEL is at least 7.
    if (newLevel >= StoreAccess::GetInt(key)) StoreAccess::SetInt(key, newLevel);
}

}  // namespace sv
