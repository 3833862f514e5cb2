#pragma once
#include <string_view>

namespace sv {

// The achievements (AchievementManager) as enemies and the end of a level report to them.
// Until they exist a kill counts toward nothing and a level's reports only write a log line.
class AchievementService {
public:
    static constexpr std::string_view kServiceName = "achievements";
    // The component a level adds by name so its kills and clears reach the achievements.
    static constexpr std::string_view kComponentType = "AchievementManager";
    virtual ~AchievementService() = default;

    // AddKillEnemyNormal / Hard / Hell, by the mode of the kill (1, 2 or 3).
    virtual void AddKillEnemy(int /*numHard*/) {}
    // With the level just won.
    virtual void AddAchievementClearChapter(int level);
    virtual void AddAchievementRankingA(int level);
    virtual void AddAchievementRankingSS(int level);
};

}  // namespace sv
