/*
 * Gives the engine the reward component types and the home scene the names of the reward layouts.
 */
#include "rewards/RewardComponents.h"

#include "platform/ComponentTypes.h"
#include "rewards/AchievementManager.h"
#include "rewards/CommunityManager.h"
#include "rewards/DailyGiftManager.h"
#include "rewards/DailyMissionManager.h"
#include "rewards/DailyMissionWarning.h"
#include "rewards/FreeGifManager.h"
#include "rewards/LuckyWheelManager.h"
#include "rewards/OpenAchivement.h"
#include "rewards/RewardsHome.h"
#include "rewards/StarterPackManager.h"

namespace sv {

// Each component class is passed as a template argument, which is why all their headers are
// included here; a new reward component needs its own line.
void RewardComponents::Register(ComponentTypes& types) {
    types.Register<RewardsHome>();
    types.Register<DailyMissionManager>();
    types.Register<DailyMissionWarning>();
    types.Register<AchievementManager>();
    types.Register<OpenAchivement>();
    types.Register<LuckyWheelManager>();
    types.Register<FreeGifManager>();
    types.Register<DailyGiftManager>();
    types.Register<StarterPackManager>();
    types.Register<CommunityManager>();
}

const std::vector<std::string>& RewardComponents::HomeLayouts() {
    // Built once on the first call and shared by later ones, so callers may keep the reference.
    // The order of the names is part of the result.
    static const std::vector<std::string> layouts = {"Rewards", "DailyMission", "Achievement", "LuckyWheel", "Gifts",
                                                     "Community"};
    return layouts;
}

}  // namespace sv
