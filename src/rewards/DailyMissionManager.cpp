/*
 * Ties the mission logic in DailyMissions to the running scene. It registers itself as the level's
 * DailyMissionService, builds the missions object on first use from the designed records, and
 * hands it the time, the dice and the game's current counters. Start makes the first-frame call
 * once; the other methods forward to the same object.
 */
#include "rewards/DailyMissionManager.h"

#include "core/GameContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RecordJson.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "player/HealPlayerManager.h"
#include "rewards/RewardWidgets.h"

namespace sv {

DailyMissionManager::DailyMissionManager() = default;
DailyMissionManager::~DailyMissionManager() = default;

void DailyMissionManager::Reflect(FieldVisitor& v) {
    v.Field("totalDailyMission", totalDailyMission);
    v.Field("records", records);
}

void DailyMissionManager::Awake() {
    current = this;
    world().services().Register<DailyMissionService>(*this);
}

void DailyMissionManager::OnDestroy() {
    // If another manager has taken the pointer since, it keeps it.
    if (current == this) current = nullptr;
    world().services().Unregister<DailyMissionService>(*this);
}

DailyMissions& DailyMissionManager::missions() {
    // Built on demand, so a caller that comes before Start still gets a working object.
    if (!missions_) {
        std::vector<DailyMission::DataDailyMission> designed;
        Engine* e = Engine::Of(world());
        if (auto text = e ? e->resources().ReadText(records) : std::nullopt) {
            // Neither a parse error nor a missing file stops the build; it goes on with whatever
            // the list holds, possibly nothing.
            if (auto error = RecordJson::ListFromJson(*text, designed)) Log::Error(records + ": " + *error);
        } else {
            Log::Warning("daily missions: no designed records at " + records);
        }
        missions_ = std::make_unique<DailyMissions>(RewardWidgets::Store(world()), RewardWidgets::Files(world()),
                                                    std::move(designed));
    }
    return *missions_;
}

namespace {
// The day's draw has dice of its own, seeded by the time, so drawing a set in a level takes
// nothing from the game's random source and a replayed level plays as it was recorded.
Random DiceFor(std::int64_t now) { return Random(static_cast<std::uint64_t>(now / 10'000'000) | 1u); }
}  // namespace

void DailyMissionManager::Start() {
    if (check) return;
    check = true;
    const std::int64_t now = RewardWidgets::Now();
    // The seed is the tick count divided by 10,000,000 with the lowest bit set, so quotients 8 and
    // 9 both give seed 9 and the same dice.
    Random dice = DiceFor(now);
    missions().FirstFrame(now, dice);
}

void DailyMissionManager::DailyMissionStart() {
    const std::int64_t now = RewardWidgets::Now();
    Random dice = DiceFor(now);
    missions().DailyMissionStart(now, dice);
}

void DailyMissionManager::CheckDailyMissionOnScene() {
    // The counters are read at the moment of the call, so the level must report before it resets
    // them.
    missions().CheckDailyMissionOnScene(GameContext::numHard, GameContext::totalEnemyDieInStage,
                                        HealPlayerManager::percentHealthLost);
}

void DailyMissionManager::ResetDataDefault() { missions().ResetDataDefault(); }

void DailyMissionManager::SetKillBossMission() { missions().SetKillBossMission(GameContext::numHard); }

void DailyMissionManager::SetMissionWeapon() { missions().SetMissionWeapon(); }

}  // namespace sv
