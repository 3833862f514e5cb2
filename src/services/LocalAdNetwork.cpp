/*
 * Plays an ad network from a script: Load files an ad under a new id, and Show looks that id up,
 * picks an outcome and reports it through the caller's events. Answers go out through Answer with
 * a delay, except that an interactive screen reports the end of an ad itself. A shown ad stays on
 * file, marked as shown, until Destroy. The banner has its own two flags and takes no part in
 * this.
 */
#include "services/LocalAdNetwork.h"

#include "services/StandInScreens.h"

namespace sv {
namespace {

constexpr double kUsualDelay = 1.0;

const char* FormatName(AdNetworkClient::Format f) {
    switch (f) {
        case AdNetworkClient::Format::Interstitial: return "interstitial";
        case AdNetworkClient::Format::Rewarded: return "rewarded";
        case AdNetworkClient::Format::RewardedInterstitial: return "rewarded interstitial";
        case AdNetworkClient::Format::AppOpen: return "app open";
    }
    return "ad";
}

bool Rewarding(AdNetworkClient::Format f) {
    return f == AdNetworkClient::Format::Rewarded || f == AdNetworkClient::Format::RewardedInterstitial;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(StandInScript script, Clock& clock, CallbackQueue& gameThread)
    : StandIn("ads", std::move(script), clock, gameThread, kUsualDelay) {}

void LocalAdNetwork::Initialize(std::function<void()> done) {
    Note("Initialize");
    Answer([done] {
        if (done) done();
    }, 0.5);
}

void LocalAdNetwork::Load(Format format, const std::string&, Loaded done) {
    Note(std::string("Load ") + FormatName(format));
    const std::string outcome = Take(script_.loads, "ok");
    if (outcome == "no_fill") {
        Answer([done] { done(std::nullopt, std::string("No fill.")); });
    } else if (outcome == "null") {
        Answer([done] { done(std::nullopt, std::nullopt); });
    } else {
        // Ids count up and are not reused after Destroy, so a stale id cannot reach a newer ad.
        // Any script word other than the two above counts as a load.
        const AdId id = nextAd_++;
        ads_[id] = Ad{format};
        Answer([done, id] { done(id, std::nullopt); });
    }
}

bool LocalAdNetwork::CanShow(AdId ad) const {
    auto it = ads_.find(ad);
    return it != ads_.end() && !it->second.shown;
}

void LocalAdNetwork::Show(AdId id, ShowEvents events) {
    auto it = ads_.find(id);
    // An unknown or destroyed id gets no event at all, not even failedToOpen, so a caller should
    // ask CanShow first.
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    Note(std::string("Show ") + FormatName(ad.format));
    // Read before the flag is set, or every first showing would look like a repeat.
    const bool shownBefore = ad.shown;
    ad.shown = true;
    const bool rewarding = Rewarding(ad.format);
    std::string outcome = Take(script_.outcomes, rewarding ? "rewarded" : "closed");
    // This comes after Take, so a repeat showing also asks the script for an outcome before it is
    // turned into a failure.
    if (shownBefore) outcome = "show_fail";
    if (outcome == "show_fail") {
        Answer([events] {
            if (events.failedToOpen) events.failedToOpen("The ad has already been shown or could not be shown.");
        }, 0.1);
        return;
    }
    Answer([events] {
        if (events.opened) events.opened();
        if (events.impression) events.impression();
        if (events.paid) events.paid(0.0, "USD");
    }, 0.1);
    StandInScreens* screens = screens_;
    auto reward = [events, screens] {
        if (screens) screens->ShowTestAdReward();
        if (events.rewardEarned) events.rewardEarned(10, "Reward");
    };
    auto closed = [events, screens] {
        // The screen goes first, so that a closed handler which starts another ad does not have
        // that one hidden.
        if (screens) screens->HideTestAd();
        if (events.closed) events.closed();
    };
    const std::string title = std::string("Test ad: ") + FormatName(ad.format);
    if (screens && screens->Interactive()) {
        // The tester decides: the reward comes only if the countdown ran out.
        screens->ShowTestAd(title, kShowSeconds, rewarding, [reward, closed, rewarding](bool watched) {
            // The reward is reported before the closing, so a closed handler can already tell
            // whether it was earned.
            if (watched && rewarding) reward();
            closed();
        });
        return;
    }
    if (screens) screens->ShowTestAd(title, kShowSeconds, rewarding, {});
    if (outcome == "closed_early") {
        // With kShowSeconds at 3 this closes after 1 second, and no reward is queued.
        Answer(closed, kShowSeconds / 3);
        return;
    }
    // A full rewarded showing opens at 0.1, earns at 3.0 and closes at 3.2 seconds; the extra 0.2
    // keeps the reward ahead of the closing. "closed" on a rewarded format runs as long but earns
    // nothing.
    if (outcome == "rewarded" && rewarding) Answer(reward, kShowSeconds);
    Answer(closed, kShowSeconds + 0.2);
}

// Callbacks already queued hold their own copy of the events, so they do not need the erased
// entry.
void LocalAdNetwork::Destroy(AdId ad) { ads_.erase(ad); }

std::string LocalAdNetwork::ResponseInfo(AdId ad) const {
    return "{ \"adapter\": \"local test ads\", \"ad\": " + std::to_string(ad) + " }";
}

void LocalAdNetwork::CreateBanner(const std::string&) {
    Note("CreateBanner");
    bannerExists_ = true;
    bannerVisible_ = false;
}

void LocalAdNetwork::ShowBanner() {
    Note("ShowBanner");
    // A banner must be created first; until then the request is only noted.
    if (!bannerExists_) return;
    bannerVisible_ = true;
    if (screens_) screens_->SetBanner(true);
}

void LocalAdNetwork::HideBanner() {
    Note("HideBanner");
    bannerVisible_ = false;
    if (screens_) screens_->SetBanner(false);
}

void LocalAdNetwork::DestroyBanner() {
    Note("DestroyBanner");
    bannerExists_ = false;
    bannerVisible_ = false;
    if (screens_) screens_->SetBanner(false);
}

}  // namespace sv
