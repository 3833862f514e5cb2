/*
 * Connects a scene to the achievement logic: it registers itself as the service that fights and
 * levels report to, and passes the reports on to one Achievements object. That object is built on
 * first use by achievements(), from the designed groups in a resource and the store and files of
 * the world. Pausing, quitting and destruction flush the kill counts that are still only in
 * memory.
 */
#include "rewards/AchievementManager.h"

#include "core/GameContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "rewards/RewardWidgets.h"

namespace sv {

AchievementManager::AchievementManager() = default;
AchievementManager::~AchievementManager() = default;

void AchievementManager::Reflect(FieldVisitor& v) { v.Field("records", records); }

void AchievementManager::Awake() {
    current = this;
    world().services().Register<AchievementService>(*this);
}

// The tables are read before play, not on the first kill in the middle of a fight.
void AchievementManager::Start() { achievements(); }

void AchievementManager::OnApplicationPause(bool paused) {
    // The pointer is tested directly, since going through achievements() would build and load
    // everything just to flush nothing.
    if (paused && achievements_) achievements_->Flush();
}

void AchievementManager::OnApplicationQuit() {
    if (achievements_) achievements_->Flush();
}

void AchievementManager::OnDestroy() {
    if (achievements_) achievements_->Flush();
    // Another manager may have taken over current in its own Awake; clearing it without this test
    // would drop the newer one.
    if (current == this) current = nullptr;
    world().services().Unregister<AchievementService>(*this);
}

Achievements& AchievementManager::achievements() {
    if (!achievements_) {
        std::vector<Achievement::DataAchivement> designed;
        Engine* e = Engine::Of(world());
        if (auto text = e ? e->resources().ReadText(records) : std::nullopt) {
            // A parse error is logged but does not stop the setup: the groups are built from
            // whatever the list holds by then.
            if (auto error = RecordJson::ListFromJson(*text, designed)) Log::Error(records + ": " + *error);
        } else {
            Log::Warning("achievements: no designed groups at " + records);
        }
        achievements_ = std::make_unique<Achievements>(RewardWidgets::Store(world()), RewardWidgets::Files(world()),
                                                       std::move(designed));
        // Runs before the reference is handed out, so a report that arrives ahead of this
        // component's Start still meets loaded groups.
        achievements_->Start();
    }
    return *achievements_;
}

// The kill brings its own mode, while the chapter and rank reports below take the current one from
// GameContext.
void AchievementManager::AddKillEnemy(int numHard) { achievements().AddKillEnemy(numHard); }
void AchievementManager::AddAchievementClearChapter(int level) {
    achievements().AddAchievementClearChapter(level, GameContext::numHard);
}
void AchievementManager::AddAchievementRankingA(int level) { achievements().AddAchievementRankingA(level, GameContext::numHard); }
void AchievementManager::AddAchievementRankingSS(int level) {
    achievements().AddAchievementRankingSS(level, GameContext::numHard);
}
void AchievementManager::LoadData() { achievements().LoadData(); }
void AchievementManager::ResetData() { achievements().ResetData(); }

}  // namespace sv
