#pragma once
#include <functional>
#include <string_view>

namespace sv {

// The ad manager as the game asks it. Until it exists each request writes one log line and
// shows nothing, so a level plays (and a script can follow it) without ads.
class AdService {
public:
    static constexpr std::string_view kServiceName = "ad manager";
    virtual ~AdService() = default;

    // Answers true when an interstitial now covers the game; `onClosed` then runs once when it goes.
    virtual bool ShowInterstitialAd(std::function<void()> onClosed);
    virtual void ShowBannerAd();
    virtual void ShowRewardIntersitialAd();
    // Answers false when there is no ad manager to ask. Otherwise exactly one of the two runs
    // later: `onRewardCompleted` when the video was watched to its reward, `onNoReward` when it
    // failed to load or was closed early.
    virtual bool ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward);
    // The same, and `onNotShown` runs just after `onNoReward` when no network could play a video
    // at all (never when the player closed one early), so the requester can say it was refused.
    // Without an override the request goes to the two-callback form and `onNotShown` never runs.
    virtual bool ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward,
                              std::function<void()> onNotShown);
    virtual void HideBannerAd() {}
    // A screen event for analytics; without an ad manager it goes nowhere.
    virtual void TallyScreenChecker(std::string_view /*menuName*/) {}
};

}  // namespace sv
