#include "enemies/AchievementService.h"

#include <string>

#include "platform/Log.h"

namespace sv {
namespace {

void Unplugged(const std::string& what) { Log::Info("level: " + what + " (not available yet)"); }

}  // namespace

void AchievementService::AddAchievementClearChapter(int level) {
    Unplugged("achievement: level " + std::to_string(level) + " cleared");
}

void AchievementService::AddAchievementRankingA(int level) {
    Unplugged("achievement: rank A on level " + std::to_string(level));
}

void AchievementService::AddAchievementRankingSS(int level) {
    Unplugged("achievement: rank SS on level " + std::to_string(level));
}

}  // namespace sv
