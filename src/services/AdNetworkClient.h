#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// The primary ad network as the ad manager uses it. A real client replaces the stand-in
// (LocalAdNetwork) behind this; absent, nothing ever loads.
class AdNetworkClient {
public:
    static constexpr std::string_view kServiceName = "primary ad network";
    virtual ~AdNetworkClient() = default;

    enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
    using AdId = int;

    // What one showing reports; every member may be left empty.
    struct ShowEvents {
        std::function<void(double value, std::string currency)> paid;
        std::function<void()> impression, clicked, opened, closed;
        std::function<void(std::string error)> failedToOpen;
        std::function<void(double amount, std::string type)> rewardEarned;  // rewarded formats
    };
    // A load answers with the ad, or with an error; a faulty network may answer with neither.
    using Loaded = std::function<void(std::optional<AdId> ad, std::optional<std::string> error)>;

    virtual void Initialize(std::function<void()> done) {
        if (done) done();
    }
    virtual void Load(Format, const std::string& /*adUnitId*/, Loaded done) {
        if (done) done(std::nullopt, std::string("no ad network"));
    }
    virtual bool CanShow(AdId) const { return false; }
    virtual void Show(AdId, ShowEvents events) {
        if (events.failedToOpen) events.failedToOpen("no ad network");
    }
    virtual void Destroy(AdId) {}
    virtual std::string ResponseInfo(AdId) const { return {}; }

    // The banner: one view at the top of the screen, standard size.
    virtual void CreateBanner(const std::string& /*adUnitId*/) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}
    virtual bool BannerExists() const { return false; }
    virtual bool BannerVisible() const { return false; }
};

}  // namespace sv
