#pragma once
#include <map>

#include "services/AdNetworkClient.h"
#include "services/StandIn.h"

namespace sv {

class StandInScreens;

// The primary ad network on this machine: test ads that load after a moment and play for a
// few seconds. Load answers the script may ask for: "ok" (the usual), "no_fill", "null"
// (neither an ad nor an error). Showing outcomes: "rewarded" (the reward is earned, then the
// ad is closed; the usual for rewarded formats), "closed" (the usual for the others),
// "closed_early" (closed before any reward), "show_fail". A shown ad cannot be shown again.
class LocalAdNetwork : public StandIn, public AdNetworkClient {
public:
    static constexpr double kShowSeconds = 3.0;

    LocalAdNetwork(StandInScript script, Clock& clock, CallbackQueue& gameThread);

    void Initialize(std::function<void()> done) override;
    void Load(Format format, const std::string& adUnitId, Loaded done) override;
    bool CanShow(AdId ad) const override;
    void Show(AdId ad, ShowEvents events) override;
    void Destroy(AdId ad) override;
    std::string ResponseInfo(AdId ad) const override;

    void CreateBanner(const std::string& adUnitId) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool BannerExists() const override { return bannerExists_; }
    bool BannerVisible() const override { return bannerExists_ && bannerVisible_; }

    // In a window, the test ad and the banner strip are drawn by these.
    void SetScreens(StandInScreens* screens) { screens_ = screens; }

private:
    struct Ad {
        Format format;
        bool shown = false;
    };
    std::map<AdId, Ad> ads_;
    AdId nextAd_ = 1;
    bool bannerExists_ = false;
    bool bannerVisible_ = false;
    StandInScreens* screens_ = nullptr;
};

}  // namespace sv
