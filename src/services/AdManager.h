#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "services/AdNetworkClient.h"
#include "services/AdService.h"
#include "services/RewardSlot.h"
#include "services/SecondAdNetworkClient.h"
#include "services/ServiceSettings.h"

namespace sv {

// The single owner of advertising, kept for the whole program: the banner, interstitials,
// rewarded videos, rewarded interstitials and the app-open ad on the primary network, the
// second network's placements when the primary has nothing ready, and the screen events and
// push handlers. Bought ad removal ("RemoveAds" 1) stops everything but rewarded videos.
class AdManager : public Component, public AdService, public SecondAdNetworkClient::Listener {
public:
    static inline AdManager* _instance = nullptr;
    static constexpr const char* VIDEO_PLACEMENT = "Interstitial_Android";
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";
    // How long a loaded app-open ad may still be shown.
    static constexpr std::int64_t TIMEOUT_SECONDS = 4 * 3600;

    bool _testMode = true;
    // The reward callback slot the requester fills just before asking for a video.
    RewardSlot OnRewardCompleted;

    std::string_view TypeName() const override { return "AdManager"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Configure(const ServiceSettings& settings) { settings_ = settings; _testMode = settings.testMode; }

    // AdService
    bool ShowInterstitialAd(std::function<void()> onClosed) override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void ShowRewardIntersitialAd() override;
    bool ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward) override;
    bool ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward,
                      std::function<void()> onNotShown) override;
    void TallyScreenChecker(std::string_view menuName) override;

    void ShowRewardedAd();
    // One of the second network's placements, shown directly (the ad test scene).
    void ShowSecondPlacement(const std::string& placement) { second().Show(placement, this); }
    void ShowOpenAppAd();
    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const std::string& message);

    // SecondAdNetworkClient::Listener
    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& error) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, SecondAdNetworkClient::CompletionState state) override;

    bool HasLoaded(AdNetworkClient::Format format) const { return Handle(format).has_value(); }

private:
    using Format = AdNetworkClient::Format;
    void Update() override;
    AdNetworkClient& network();
    SecondAdNetworkClient& second();
    bool AdsRemoved() const;
    void CreateBanner();
    void Load(Format format);
    std::optional<AdNetworkClient::AdId>& Handle(Format format);
    const std::optional<AdNetworkClient::AdId>& Handle(Format format) const;
    AdNetworkClient::ShowEvents Events(Format format);
    void ShowRewarding(Format format);
    void ShowSecondRewarded();
    void InterstitialClosed();

    ServiceSettings settings_;
    bool registered_ = false;
    bool _bannerView = false;
    std::optional<AdNetworkClient::AdId> _interstitialAd, _rewardedAd, _rewardedInterstitialAd, _appOpenAd;
    std::int64_t _expireTime = 0;
    std::uint64_t showing_ = 0;       // the rewarded showing now on screen
    std::uint64_t rewardEarned_ = 0;  // the showing whose reward was earned
    std::function<void()> interstitialClosed_;
    std::uint64_t sceneLoads_ = 0;
};

}  // namespace sv
