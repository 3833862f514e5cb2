/*
 * Default answers for a program without an ad manager: the requests here end in one log line, and
 * their callbacks are dropped uncalled, so a caller must carry on by itself when it gets false.
 */
#include "services/AdService.h"

#include "platform/Log.h"

namespace sv {
namespace {

void Unplugged(std::string_view what) {
    // A string_view need not end in a null, so its length is passed along, as the int that %.*s
    // expects.
    Log::InfoFormat("level: %.*s (not available yet)", static_cast<int>(what.size()), what.data());
}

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

bool AdService::ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward,
                             std::function<void()>) {
    return ShowRewardAd(std::move(onRewardCompleted), std::move(onNoReward));
}

}  // namespace sv
