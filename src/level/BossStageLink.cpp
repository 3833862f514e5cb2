#include "level/BossStageLink.h"

#include "level/DailyMissionService.h"
#include "level/GameScreenManager.h"
#include "level/LevelHudView.h"
#include "platform/World.h"

namespace sv {

void BossStageLink::Awake() { world().services().Register<BossStage>(*this); }

void BossStageLink::OnDestroy() { world().services().Unregister<BossStage>(*this); }

void BossStageLink::HideHUD() { world().services().Get<LevelHudView>().HideHUD(); }

void BossStageLink::ShowHUD() { world().services().Get<LevelHudView>().ShowHUD(); }

void BossStageLink::StopPlayerWalking() {
    if (GameScreenManager* level = GameScreenManager::current) level->OnJoystickMoveEnd2();
}

void BossStageLink::SetNeedFollowPlayer(bool follow) {
    if (GameScreenManager* level = GameScreenManager::current) level->needFollowPlayer = follow;
}

void BossStageLink::SetKillBossMission() { world().services().Get<DailyMissionService>().SetKillBossMission(); }

}  // namespace sv
