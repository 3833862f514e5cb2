#pragma once
#include <memory>
#include <string>

#include "enemies/AchievementService.h"
#include "platform/Component.h"
#include "rewards/Achievements.h"

namespace sv {

// The achievements of a scene (home and every level): kills, chapter clears and ranks are
// reported here in the current mode. The designed groups are Resources/Rewards/Achievements.json.
class AchievementManager : public Component, public AchievementService {
public:
    static inline AchievementManager* current = nullptr;

    AchievementManager();
    ~AchievementManager() override;

    std::string_view TypeName() const override { return "AchievementManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void AddKillEnemy(int numHard) override;
    void AddAchievementClearChapter(int level) override;
    void AddAchievementRankingA(int level) override;
    void AddAchievementRankingSS(int level) override;
    void LoadData();
    void ResetData();

    Achievements& achievements();

    std::string records = "Rewards/Achievements.json";

private:
    std::unique_ptr<Achievements> achievements_;
};

}  // namespace sv
