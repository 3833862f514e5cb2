// The preference vocabulary: first-run seeding, clearing, unlock flags, maximum levels, the
// date-time text and the counters CacheGame adds to.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "CoreTestSupport.h"
#include "core/AchievementContext.h"
#include "core/CacheGame.h"
#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "core/StoreLifecycle.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using CorePrefs = coretest::CoreFixture;

// Each test calls the game's static helpers, then reads the fixture's store directly under
// PlayerPrefContext keys, so it checks what was written as well as what was returned. The helpers
// find that store through the active pointer set in SetUp, and only the last test takes the
// pointer away. State also lives in statics such as GameContext::numHard, which the fixture puts
// back before each test, so no test relies on another having run.
TEST_F(CorePrefs, FreshInstallIsSeededOnceAndEquipmentRepairedEveryStart) {
    EXPECT_TRUE(StoreLifecycle::SeedFirstRun());
    EXPECT_EQ(store.GetString(K::FIRST_GAME), "InGame");
    EXPECT_EQ(CacheGame::GetTotalCoins(), 0);
    EXPECT_EQ(CacheGame::GetTotalGems(), 0);
    EXPECT_EQ(store.GetInt(K::TOTAL_GRENADE), 3);
    EXPECT_EQ(store.GetInt(K::TOTAL_HP), 2);
    for (int mode : {GameContext::NORMAL, GameContext::HARD, GameContext::HELL}) {
        EXPECT_EQ(CacheGame::GetMaxLevel3Difficult(mode), 1);
    }
    EXPECT_EQ(store.GetInt(K::STATE_MUSIC), K::MUSIC_SOUND_ON);
    EXPECT_EQ(store.GetInt(K::STATE_SOUND), K::MUSIC_SOUND_ON);
    EXPECT_EQ(store.GetFloat(K::VOLUME_MUSIC), 1.0f);
    EXPECT_EQ(store.GetFloat(K::VOLUME_SOUND), 1.0f);
    EXPECT_EQ(store.GetInt(K::CURRENT_CHARACTER_EQUIP), GameContext::ID_CHARACTER_MEII);
    EXPECT_EQ(store.GetInt(K::GUN_EQUIP), GameContext::GUN_M);

    // Later starts keep what the player has; a 0 left by a cut-short write is repaired.
    CacheGame::SaveCoin(1234);
    // Gordon differs from the seeded Meii, so a start that seeded again would show up. Only the
    // gun is zeroed, which means the repair has to work key by key: the gun goes back to GUN_M
    // while the chosen character stays.
    store.SetInt(K::CURRENT_CHARACTER_EQUIP, GameContext::ID_CHARACTER_GORDON);
    store.SetInt(K::GUN_EQUIP, 0);
    // False says this was not a first run, yet the same call still does the equipment repair.
    EXPECT_FALSE(StoreLifecycle::SeedFirstRun());
    EXPECT_EQ(CacheGame::GetTotalCoins(), 1234);
    EXPECT_EQ(store.GetInt(K::GUN_EQUIP), GameContext::GUN_M);
    EXPECT_EQ(store.GetInt(K::CURRENT_CHARACTER_EQUIP), GameContext::ID_CHARACTER_GORDON);
}

TEST_F(CorePrefs, ClearingAllDataStartsOverAndRebuildsAchievements) {
    StoreLifecycle::SeedFirstRun();
    CacheGame::SaveGem(500);
    store.SetInt(K::STRING_SAVE_DATA_ACHIEVEMENT, 1);
    // The state to be cleared sits in statics as well as in the store. Each one gets a value other
    // than its start value, otherwise the checks below would pass without any reset.
    AchievementContext::numberKillEnemyHard = 90;
    GameContext::isX2Coins = true;
    GameContext::totalGemsPayedLuckyWheel = 60;
    GameContext::countNumberUpgradeGun = 4;
    GameContext::countNumberUpgradeCharacter = 2;

    StoreLifecycle::ClearAllData();

    EXPECT_FALSE(store.HasKey(K::FIRST_GAME));
    EXPECT_FALSE(store.HasKey(K::TOTAL_GEM));
    // A missing key and a stored 0 must be told apart here: the achievement record is written
    // again as 0, not just deleted. The fallback of -1 in the next check serves the same end.
    EXPECT_TRUE(store.HasKey(K::STRING_SAVE_DATA_ACHIEVEMENT));
    EXPECT_EQ(store.GetInt(K::STRING_SAVE_DATA_ACHIEVEMENT, -1), 0);
    EXPECT_EQ(AchievementContext::numberKillEnemyHard, 0);
    EXPECT_FALSE(GameContext::isX2Coins);
    EXPECT_EQ(GameContext::totalGemsPayedLuckyWheel, 0);
    EXPECT_EQ(GameContext::countNumberUpgradeGun, 0);
    EXPECT_EQ(GameContext::countNumberUpgradeCharacter, 0);

    EXPECT_TRUE(StoreLifecycle::SeedFirstRun());
    EXPECT_EQ(store.GetInt(K::TOTAL_GRENADE), 3);
    EXPECT_EQ(CacheGame::GetTotalGems(), 0);
}

TEST_F(CorePrefs, OnlyTheFiveBaseGunsHaveUnlockFlags) {
    // All ten flags are set first, so an id wrongly mapped to any of them would read as unlocked
    // in the next loop.
    for (std::string_view key : {K::GUN_S_UNLOCK, K::GUN_F_UNLOCK, K::GUN_C_UNLOCK, K::GUN_L_UNLOCK, K::GUN_H_UNLOCK,
                                 K::GUN_S_PLUS_UNLOCK, K::GUN_F_PLUS_UNLOCK, K::GUN_C_PLUS_UNLOCK,
                                 K::GUN_L_PLUS_UNLOCK, K::GUN_H_PLUS_UNLOCK}) {
        store.SetInt(key, 1);
    }
    for (int id : {1, 3, 5, 8, 10, 11, 0, 12, -1}) {
        EXPECT_FALSE(CacheGame::GetStateUnlockGun(id)) << id;
        CacheGame::SetStateUnlockGun(id);
    }
    EXPECT_FALSE(store.HasKey("GunMUnlock"));

    store.DeleteAll();
    // The store is wiped once, not per id, so the first check also proves that unlocking 2 left 4
    // locked, and so on down the list.
    for (int id : {2, 4, 6, 7, 9}) {
        EXPECT_FALSE(CacheGame::GetStateUnlockGun(id)) << id;
        CacheGame::SetStateUnlockGun(id);
        EXPECT_TRUE(CacheGame::GetStateUnlockGun(id)) << id;
    }
    // Only exactly 1 means unlocked.
    store.SetInt(K::GUN_H_UNLOCK, 2);
    EXPECT_FALSE(CacheGame::GetStateUnlockGun(GameContext::GUN_H));
}

TEST_F(CorePrefs, MaximumLevelNeverDecreases) {
    struct Case {
        int mode, stored, newLevel, expected;
        std::string_view key;
    };
    const Case cases[] = {
        {GameContext::NORMAL, 5, 3, 5, K::NORMAL_MAX_LEVEL},   // replaying an earlier level
        {GameContext::NORMAL, 5, 6, 6, K::NORMAL_MAX_LEVEL},   // winning the current maximum
        {GameContext::HARD, 15, 16, 16, K::HARD_MAX_LEVEL},    // the last level
        {GameContext::HELL, 4, 4, 4, K::HELL_MAX_LEVEL},
        {GameContext::HELL, 0, 2, 2, K::HELL_MAX_LEVEL},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // AdvanceMaxLevel takes no mode; numHard decides which key it raises. The read without an
        // argument below follows numHard too.
        GameContext::numHard = c.mode;
        store.SetInt(c.key, c.stored);
        StoreLifecycle::AdvanceMaxLevel(c.newLevel);
        EXPECT_EQ(store.GetInt(c.key), c.expected) << c.mode << " " << c.stored << " -> " << c.newLevel;
        EXPECT_EQ(CacheGame::GetMaxLevel3Difficult(), c.expected);
    }
    store.DeleteAll();
    // Mode 4 matches none of the three keys, so advancing to 9 must write nothing and the read
    // comes back as 0 instead of falling into another mode's maximum.
    GameContext::numHard = 4;
    StoreLifecycle::AdvanceMaxLevel(9);
    EXPECT_FALSE(store.HasKey(K::NORMAL_MAX_LEVEL) || store.HasKey(K::HARD_MAX_LEVEL) ||
                 store.HasKey(K::HELL_MAX_LEVEL));
    EXPECT_EQ(CacheGame::GetMaxLevel3Difficult(), 0);
    EXPECT_EQ(CacheGame::GetMaxLevel3Difficult(0), 0);
}

TEST_F(CorePrefs, DateTimeTextMatchesTheSaveFormat) {
    const std::int64_t local = Clock::FromCalendar(2027, 1, 5, 10, 0, 0);
    // The texts below are derived from this number, so the test stops here if the calendar
    // conversion is off. The saved text is the UTC ticks with the sign bit set as the local
    // marker: 639347400000000000 - 9223372036854775808 = -8584024636854775808.
    ASSERT_EQ(local, 639347400000000000);
    EXPECT_EQ(DateTimeText::Encode(local, 0), "-8584024636854775808");
    EXPECT_EQ(DateTimeText::Decode("-8584024636854775808", 0), local);

    // The text holds UTC: the same instant seen from another zone is the same text, and it
    // reads back as that zone's local time.
    const std::int64_t hour = 3600 * DateTimeText::kTicksPerSecond;
    EXPECT_EQ(DateTimeText::Encode(local + hour, 3600), "-8584024636854775808");
    EXPECT_EQ(DateTimeText::Decode("-8584024636854775808", -5 * 3600), local - 5 * hour);
    // Two offsets are not whole hours, -3:30 and +5:45. The outer tick values stay one day inside
    // the calendar because the largest shift is 14 hours: day one at +14:00 is still 10 hours
    // after the start in UTC.
    for (std::int64_t offset : {-12 * 3600, -3 * 3600 - 1800, 0, 5 * 3600 + 2700, 14 * 3600}) {
        for (std::int64_t ticks : {local, std::int64_t{0} + 86400 * DateTimeText::kTicksPerSecond,
                                   DateTimeText::kMaxTicks - 86400 * DateTimeText::kTicksPerSecond}) {
            EXPECT_EQ(DateTimeText::Decode(DateTimeText::Encode(ticks, offset), offset), ticks) << offset;
        }
    }
    // A value written without the local marker is taken as a local time already.
    EXPECT_EQ(DateTimeText::Decode("639347400000000000", 3600), local);
}

TEST_F(CorePrefs, UnreadableDateTimeTextIsAbsent) {
    // Twenty nines exceed 64 bits, so overflow has to be caught and not wrapped into a plausible
    // date. The last three fit in 64 bits, but their low 62 bits are all ones, which is no date in
    // the calendar.
    for (const char* text : {"", "   ", "abc", "12x", "-", "1e10", "0x10", "99999999999999999999",
                             "-99999999999999999999", "-1", "4611686018427387903", "-4611686018427387905"}) {
        EXPECT_FALSE(DateTimeText::Decode(text, 0).has_value()) << '"' << text << '"';
    }
    // The calendar's end is still a date; one tick more is not.
    EXPECT_TRUE(DateTimeText::Decode(std::to_string(DateTimeText::kMaxTicks), 0).has_value());
    EXPECT_FALSE(DateTimeText::Decode(std::to_string(DateTimeText::kMaxTicks + 1), 0).has_value());
    // Local time pushed past the calendar's ends by the zone offset.
    EXPECT_FALSE(DateTimeText::Decode(DateTimeText::Encode(0, 0), -3600).has_value());
}

TEST_F(CorePrefs, QuitTimeFallsBackToNow) {
    const std::string now = DateTimeText::Now();
    // The clock stands still until Advance, so the two texts can be compared exactly. Falling back
    // must not store anything, as the next check shows.
    EXPECT_EQ(CacheGame::GetTimeQuitGame(), now);
    EXPECT_FALSE(store.HasKey(K::SAVE_TIME));

    CacheGame::SaveTimeQuitGame();
    // An hour's gap separates the saved time from the present: a helper that ignored the saved
    // text would now answer 11:00 instead of 10:00.
    clock.Advance(3600.0);
    EXPECT_EQ(CacheGame::GetTimeQuitGame(), now);
    EXPECT_EQ(DateTimeText::Decode(CacheGame::GetTimeQuitGame()), Clock::FromCalendar(2027, 1, 5, 10, 0, 0));

    store.SetString(K::SAVE_TIME, "not a date");
    EXPECT_EQ(CacheGame::GetTimeQuitGame(), DateTimeText::Now());
}

TEST_F(CorePrefs, PotionsAndGrenadesAddUpWithoutWrapping) {
    CacheGame::AddHealPotion(3);
    CacheGame::AddHealPotion(2);
    CacheGame::AddGrenade(5);
    // The store was not seeded, so the totals start from 0 and not from the first-run 2 and 3.
    EXPECT_EQ(store.GetInt(K::TOTAL_HP), 5);
    EXPECT_EQ(store.GetInt(K::TOTAL_GRENADE), 5);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Number HP +3", "Number HP +2", "Number Grenade +5"}));

    // 2147483646 + 10 does not fit in an int, so the sum must stop at 2147483647; wrapping would
    // leave the player with a negative count.
    store.SetInt(K::TOTAL_GRENADE, std::numeric_limits<int>::max() - 1);
    CacheGame::AddGrenade(10);
    EXPECT_EQ(store.GetInt(K::TOTAL_GRENADE), std::numeric_limits<int>::max());
    EXPECT_EQ(CacheGame::ClampBalance(std::int64_t{std::numeric_limits<int>::min()} - 5),
              std::numeric_limits<int>::min());
}

TEST_F(CorePrefs, MissingStoreReadsFallbacks) {
    // The fixture's store still exists but can no longer be reached through the static helpers.
    // Reads must then return their fallback, including one the caller supplies, such as "x" below.
    PreferenceStore::SetActive(nullptr);
    EXPECT_EQ(CacheGame::GetTotalCoins(), 0);
    EXPECT_FALSE(CacheGame::GetStateUnlockGun(GameContext::GUN_S));
    CacheGame::SaveCoin(10);  // dropped, not a crash
    EXPECT_EQ(StoreAccess::GetString(K::FIRST_GAME, "x"), "x");
    EXPECT_FALSE(StoreAccess::Available());
}

}  // namespace
}  // namespace sv
