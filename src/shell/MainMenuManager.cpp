/*
 * Passes requests from the home scene on to the ad service and the analytics sink. It registers
 * itself as a service in Awake and removes itself in OnDestroy, and keeps no state in between. The
 * ad service is looked up on each call, so one that appears or goes away later is picked up.
 */
#include "shell/MainMenuManager.h"

#include "platform/World.h"
#include "services/AdService.h"
#include "services/AnalyticsSink.h"

namespace sv {

// Only the four ad calls answer to messages; TallyScreenChecker_MainMenu has to be called
// directly.
const MessageTable& MainMenuManager::Messages() const {
    using M = MainMenuManager;
    static const MessageTable table{Answer<&M::Show_Interstitial_Ad>("Show_Interstitial_Ad"),
                                    Answer<&M::Show_Banner_Ad>("Show_Banner_Ad"),
                                    Answer<&M::Show_Reward_Ad>("Show_Reward_Ad"),
                                    Answer<&M::Show_Reward_Intersitial_Ad>("Show_Reward_Intersitial_Ad")};
    return table;
}

void MainMenuManager::Awake() { world().services().Register<MainMenuManager>(*this); }
void MainMenuManager::OnDestroy() { world().services().Unregister<MainMenuManager>(*this); }

// Find, not Get: with no ad manager the home screen shows nothing and logs nothing.
void MainMenuManager::Show_Interstitial_Ad() {
    if (AdService* ads = world().services().Find<AdService>()) ads->ShowInterstitialAd({});
}
void MainMenuManager::Show_Banner_Ad() {
    if (AdService* ads = world().services().Find<AdService>()) ads->ShowBannerAd();
}
// Both arguments are left at their defaults, so nothing in this class acts on how the ad ended.
void MainMenuManager::Show_Reward_Ad() {
    if (AdService* ads = world().services().Find<AdService>()) ads->ShowRewardAd({}, {});
}
void MainMenuManager::Show_Reward_Intersitial_Ad() {
    if (AdService* ads = world().services().Find<AdService>()) ads->ShowRewardIntersitialAd();
}
// This report does not depend on an ad service being present.
void MainMenuManager::TallyScreenChecker_MainMenu(const std::string& msg) { AnalyticsSink::Report(world(), msg); }

}  // namespace sv
