#include "enemies/AchievementService.h"

#include "platform/Log.h"

namespace sv {

// Said when a level is won, so each line is put together without touching the heap.

void AchievementService::AddAchievementClearChapter(int level) {
    Log::InfoFormat("level: achievement: level %d cleared (not available yet)", level);
}

void AchievementService::AddAchievementRankingA(int level) {
    Log::InfoFormat("level: achievement: rank A on level %d (not available yet)", level);
}

void AchievementService::AddAchievementRankingSS(int level) {
    Log::InfoFormat("level: achievement: rank SS on level %d (not available yet)", level);
}

}  // namespace sv
