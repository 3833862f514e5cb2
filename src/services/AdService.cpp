#include "services/AdService.h"

#include <string>

#include "platform/Log.h"

namespace sv {
namespace {

void Unplugged(std::string_view what) { Log::Info("level: " + std::string(what) + " (not available yet)"); }

}  // namespace

bool AdService::ShowInterstitialAd(std::function<void()>) {
    Unplugged("interstitial ad");
    return false;
}

void AdService::ShowBannerAd() { Unplugged("banner ad"); }

void AdService::ShowRewardIntersitialAd() { Unplugged("rewarded interstitial ad"); }

bool AdService::ShowRewardAd(std::function<void()>, std::function<void()>) {
    Unplugged("rewarded video");
    return false;
}

}  // namespace sv
