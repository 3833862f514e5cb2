/*
 * Holds shared static state for the achievement counters: fixed key strings, and plain integers
 * that start at zero in each run. Nothing here connects the two, so code that changes a counter
 * must also see to storing it. ResetMemory clears the integers only.
 */
#pragma once
#include <string>

namespace sv {

// Key names of the achievement counters and their in-memory mirrors. The achievement
// feature loads and updates the mirrors; this holder only keeps them between scenes.
class AchievementContext {
public:
    // Every member is static, so an instance would have no use.
    AchievementContext() = delete;

    // Each key's text repeats its identifier. The text is what counts for stored data: changing it
    // means looking under a different key.
    static inline const std::string stringNumberKillEnemyNormal = "stringNumberKillEnemyNormal";
    static inline const std::string stringNumberKillEnemyHard = "stringNumberKillEnemyHard";
    static inline const std::string stringNumberKillEnemyHell = "stringNumberKillEnemyHell";
    static inline const std::string stringNumberFinishKillNormal = "stringNumberFinishKillNormal";
    static inline const std::string stringNumberFinishKillHard = "stringNumberFinishKillHard";
    static inline const std::string stringNumberFinishKillHell = "stringNumberFinishKillHell";
    static inline const std::string stringNumberClearChapterNormal = "stringNumberClearChapterNormal";
    static inline const std::string stringNumberClearChapterHard = "stringNumberClearChapterHard";
    static inline const std::string stringNumberClearChapterHell = "stringNumberClearChapterHell";
    static inline const std::string stringNumberRankANormal = "stringNumberRankANormal";
    static inline const std::string stringNumberRankAHard = "stringNumberRankAHard";
    static inline const std::string stringNumberRankAHell = "stringNumberRankAHell";
    static inline const std::string stringNumberRankSSNormal = "stringNumberRankSSNormal";
    static inline const std::string stringNumberRankSSHard = "stringNumberRankSSHard";
    static inline const std::string stringNumberRankSSHell = "stringNumberRankSSHell";
    static inline const std::string stringNumberTotalFinish = "stringNumberTotalFinish";
    static inline const std::string stringNumberTotalReceived = "stringNumberTotalReceived";
    static inline const std::string stringSaveDataAchievement = "stringSaveDataAchievement";

    // Only the kill counts and the two totals have a mirror; the other keys have none. A mirror
    // added here must also be zeroed in ResetMemory, or it keeps its old count after a clear.
    static inline int numberKillEnemyNormal = 0;
    static inline int numberKillEnemyHard = 0;
    static inline int numberKillEnemyHell = 0;
    static inline int numberTotalFinish = 0;
    static inline int numberTotalReceived = 0;

    // Forgets the mirrors, as after clearing all data.
    static void ResetMemory();
};

}  // namespace sv
