/*
 * Registers the test screen's operations, each a short call into the ad, purchase, social or scene
 * code. Awake registers them with this component as owner, and OnDestroy removes them by that
 * owner. They look their services up when pressed, not when registered, so a service that comes or
 * goes in between is still handled.
 */
#include "shell/AdTestScreen.h"

#include "core/ScenesIndex.h"
#include "economy/InAppService.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UIOperations.h"
#include "services/AdManager.h"
#include "services/SocialService.h"
#include "shell/LoadingManager.h"

namespace sv {

void AdTestScreen::Awake() {
    UIOperations& ops = world().services().Get<UIOperations>();
    World* w = &world();
    // Find gives null when no ad manager is registered, so the press is logged either way and the
    // caller must check the result. The operations keep a copy of this lambda, since the local
    // ends with Awake.
    auto ads = [w](const char* what) -> AdService* {
        AdService* found = w->services().Find<AdService>();
        Log::Info(std::string("ad test: ") + what + (found ? ", with an ad manager" : ", no ad manager"));
        return found;
    };
    ops.Register("TestShowInterstitial", [ads] { if (AdService* a = ads("interstitial")) a->ShowInterstitialAd({}); }, this);
    ops.Register("TestShowRewarded", [ads] { if (AdService* a = ads("rewarded video")) a->ShowRewardAd({}, {}); }, this);
    ops.Register("TestShowBanner", [ads] { if (AdService* a = ads("banner")) a->ShowBannerAd(); }, this);
    ops.Register("TestShowSecondInterstitial", [ads] {
        // ShowSecondPlacement is called on the manager itself, not through AdService, so the
        // instance is checked as well.
        if (ads(AdManager::VIDEO_PLACEMENT) && AdManager::_instance) AdManager::_instance->ShowSecondPlacement(AdManager::VIDEO_PLACEMENT);
    }, this);
    ops.Register("TestShowSecondRewarded", [ads] {
        if (ads(AdManager::REWARDED_VIDEO_PLACEMENT) && AdManager::_instance)
            AdManager::_instance->ShowSecondPlacement(AdManager::REWARDED_VIDEO_PLACEMENT);
    }, this);
    ops.RegisterWithArgument("TestBuyInApp", [w](int position) { w->services().Get<InAppService>().BuyInApp(position); }, this);
    ops.Register("TestRestorePurchases", [w] { w->services().Get<InAppService>().RestorePurchases(); }, this);
    ops.Register("TestSocialLogIn", [w] { w->services().Get<SocialService>().FBLogIn(); }, this);
    ops.Register("TestSocialShare", [w] { w->services().Get<SocialService>().FBShare(); }, this);
    ops.Register("TestSocialLike", [w] { w->services().Get<SocialService>().OpenSocialLink(SocialService::SocialType::LikeFB); }, this);
    ops.Register("TestThroughLoading", [w] {
        // Set before the load, so the target is in place when the loading scene starts.
        ScenesIndex::sceneIndex = ScenesIndex::HOME;
        if (Engine* e = Engine::Of(*w)) e->scenes().Load(LoadingManager::kSceneName);
    }, this);
    ops.Register("TestLoadHome", [w] {
        if (Engine* e = Engine::Of(*w)) e->scenes().Load(ScenesIndex::HOME);
    }, this);
}

void AdTestScreen::OnDestroy() { world().services().Get<UIOperations>().UnregisterAll(this); }

}  // namespace sv
