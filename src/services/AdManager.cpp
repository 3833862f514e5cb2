/*
 * Loads and shows a banner and four full-screen ad formats from one network, with a second network
 * as the fallback for interstitials and rewarded videos. Load fills one slot for each format, the
 * Show methods use it, and the closing event loads the next ad. A caller's callbacks wait in
 * interstitialClosed_ or OnRewardCompleted until the showing's events settle them, or
 * OnShowComplete and OnShowFailure when the second network took over. Callbacks given to the first
 * network and the push client hold a Ref, not a bare pointer, and do nothing to the manager once
 * it is gone.
 */
#include "services/AdManager.h"

#include <cstdio>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "services/AnalyticsClient.h"
#include "services/PushClient.h"

namespace sv {
namespace {

const char* Name(AdNetworkClient::Format f) {
    switch (f) {
        case AdNetworkClient::Format::Interstitial: return "Interstitial ad";
        case AdNetworkClient::Format::Rewarded: return "Rewarded ad";
        case AdNetworkClient::Format::RewardedInterstitial: return "Rewarded interstitial ad";
        case AdNetworkClient::Format::AppOpen: return "App open ad";
    }
    return "Ad";
}

const char* LoadingLine(AdNetworkClient::Format f) {
    switch (f) {
        case AdNetworkClient::Format::Interstitial: return "Loading the interstitial ad.";
        case AdNetworkClient::Format::Rewarded: return "Loading rewarded ad.";
        case AdNetworkClient::Format::RewardedInterstitial: return "Loading rewarded interstitial ad.";
        case AdNetworkClient::Format::AppOpen: return "Loading app open ad.";
    }
    return "";
}

std::string NullLoadLine(AdNetworkClient::Format f) {
    switch (f) {
        case AdNetworkClient::Format::Interstitial: return "Unexpected error: Interstitial load event fired with null ad and null error.";
        case AdNetworkClient::Format::Rewarded: return "Unexpected error: Rewarded load event fired with null ad and null error.";
        case AdNetworkClient::Format::RewardedInterstitial:
            return "Unexpected error: Rewarded interstitial load event fired with null ad and null error.";
        case AdNetworkClient::Format::AppOpen: return "Unexpected error: App open ad load event fired with  null ad and null error.";
    }
    return {};
}

// %g keeps six significant digits and drops trailing zeros: 0.0125 stays as it is, 1234567 becomes
// 1.23457e+06.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void AdManager::Awake() {
    // A second instance gives way to the first and returns before registered_ is set, so its
    // OnDestroy does not unregister the first one's service.
    if (_instance && _instance != this) {
        world().Destroy(gameObject());
        return;
    }
    _instance = this;
    registered_ = true;
    world().services().Register<AdService>(*this, ServiceLifetime::Program);
    // Takes the current load count as the starting point, so Update reacts only to scenes loaded
    // after this.
    if (Engine* e = Engine::Of(world())) sceneLoads_ = e->scenes().loads();
}

void AdManager::OnDestroy() {
    if (!registered_) return;
    world().services().Unregister<AdService>(*this);
    if (_instance == this) _instance = nullptr;
}

AdNetworkClient& AdManager::network() { return world().services().Get<AdNetworkClient>(); }
SecondAdNetworkClient& AdManager::second() { return world().services().Get<SecondAdNetworkClient>(); }

// Reads the preference on each call, so a purchase takes effect without any notice to this class.
// With no active store, ads count as not removed.
bool AdManager::AdsRemoved() const {
    const PreferenceStore* prefs = PreferenceStore::Active();
    return prefs && prefs->GetInt("RemoveAds") == 1;
}

void AdManager::Start() {
    if (second().IsSupported()) {
        Log::Info("Desktop supported by Advertisement");
        second().Initialize(settings_.secondGameId, _testMode, this);
    }
    // The network and the push client may answer after this object is destroyed; the Ref then
    // yields null, where a captured this would dangle.
    Ref<AdManager> self(handle());
    network().Initialize([self] {
        AdManager* me = self.Get();
        if (!me) return;
        me->CreateBanner();
        for (Format f : {Format::Interstitial, Format::Rewarded, Format::RewardedInterstitial, Format::AppOpen}) me->Load(f);
    });
    world().services().Get<PushClient>().Subscribe(
        [self](const std::string& sender, const std::string& token) {
            if (AdManager* me = self.Get()) me->OnTokenReceived(sender, token);
        },
        [self](const std::string& sender, const std::string& message) {
            if (AdManager* me = self.Get()) me->OnMessageReceived(sender, message);
        });
    // These two calls do not wait for the initialization callback. If it has not run yet,
    // ShowBannerAd has no banner to show, and ShowOpenAppAd finds no ad and starts a load of its
    // own, which can overlap the one from the callback. Load's answer is written to cope with two
    // ads for one format.
    ShowBannerAd();
    ShowOpenAppAd();
    // The app-open ad is not shown on every return to the foreground: one at start is enough.
}

void AdManager::Update() {
    if (Engine* e = Engine::Of(world()); e && e->scenes().loads() != sceneLoads_) {
        sceneLoads_ = e->scenes().loads();
        // Whoever asked for a video is gone with its scene.
        OnRewardCompleted.Clear();
        // Dropped without being run. An interstitial still on screen then closes with nobody to
        // tell, which InterstitialClosed accepts.
        interstitialClosed_ = nullptr;
    }
    // Removal can be bought while a banner is up, so this is checked on each update; clearing
    // _bannerView makes the teardown run once.
    if (_bannerView && AdsRemoved()) {
        network().HideBanner();
        network().DestroyBanner();
        _bannerView = false;
        Log::Info("Banner view destroyed: ads removed.");
    }
}

void AdManager::CreateBanner() {
    // The old banner goes before the purchase is checked, so calling this after a purchase still
    // leaves none behind.
    if (_bannerView) network().DestroyBanner();
    _bannerView = false;
    // Bought ad removal never gets a banner made at all.
    if (AdsRemoved()) return;
    Log::Info("Loading banner ad.");
    network().CreateBanner(settings_.bannerId);
    _bannerView = true;
    Log::Info("Banner view loaded with response : " + std::string("local"));
}

// Load, its callback and ShowRewarding all reach a format's slot through here. AppOpen leaves the
// switch for the last return, so there is a reference to return on every path.
std::optional<AdNetworkClient::AdId>& AdManager::Handle(Format f) {
    switch (f) {
        case Format::Interstitial: return _interstitialAd;
        case Format::Rewarded: return _rewardedAd;
        case Format::RewardedInterstitial: return _rewardedInterstitialAd;
        case Format::AppOpen: break;
    }
    return _appOpenAd;
}

const std::optional<AdNetworkClient::AdId>& AdManager::Handle(Format f) const {
    // The cast lets both overloads share one switch; the other one only picks a member and changes
    // nothing.
    return const_cast<AdManager*>(this)->Handle(f);
}

void AdManager::Load(Format format) {
    auto& held = Handle(format);
    // The held ad is given up before the new one is asked for. Until the answer arrives the slot
    // is empty, and a request for this format takes its not-ready path.
    if (held) {
        network().Destroy(*held);
        held.reset();
    }
    Log::Info(LoadingLine(format));
    const std::string& unit = format == Format::Interstitial ? settings_.interstitialId
                              : format == Format::Rewarded   ? settings_.rewardedId
                              : format == Format::RewardedInterstitial ? settings_.rewardedInterstitialId
                                                                       : settings_.appOpenId;
    Ref<AdManager> self(handle());
    network().Load(format, unit, [self, format](std::optional<AdNetworkClient::AdId> ad, std::optional<std::string> error) {
        AdManager* me = self.Get();
        if (!me) return;
        // A failed load leaves the slot as it was and is not repeated from here, so a network that
        // keeps failing is not asked in an endless loop.
        if (!ad) {
            if (!error) {
                Log::Error(NullLoadLine(format));
            } else if (format == Format::Interstitial) {
                Log::Error("interstitial ad failed to load an ad with error : " + *error);
            } else {
                Log::Error(std::string(Name(format)) + " failed to load an ad with error : " + *error);
            }
            return;
        }
        // A load started before the network was ready may answer after a later one.
        if (auto& held = me->Handle(format); held && *held != *ad) me->network().Destroy(*held);
        me->Handle(format) = *ad;
        Log::Info(std::string(Name(format)) + " loaded with response : " + me->network().ResponseInfo(*ad));
        // The lifetime counts from the ad's arrival, not from the request, and on the UTC clock
        // that ShowOpenAppAd reads. Only app-open ads carry an expiry here.
        if (format == Format::AppOpen) me->_expireTime = Clock::Active().NowUtcTicks() + TIMEOUT_SECONDS * Clock::kTicksPerSecond;
    });
}

// These events only log. The Show methods wrap the ones they need and call the logging version
// first. Each lambda owns a copy of the name, since the events can fire after this function has
// returned.
AdNetworkClient::ShowEvents AdManager::Events(Format format) {
    const std::string name = Name(format);
    AdNetworkClient::ShowEvents e;
    e.paid = [name](double value, std::string currency) { Log::Info(name + " paid " + Number(value) + " " + currency + "."); };
    e.impression = [name] { Log::Info(name + " recorded an impression."); };
    e.clicked = [name] { Log::Info(name + " was clicked."); };
    e.opened = [name] { Log::Info(name + " full screen content opened."); };
    e.closed = [name] { Log::Info(name + " full screen content closed."); };
    e.failedToOpen = [name](std::string error) { Log::Error(name + " failed to open full screen content with error : " + error); };
    return e;
}

// False means ads are removed; onClosed is then dropped and never runs. True means the request was
// taken and onClosed is stored, even if no ad was ready and the second network was asked. A new
// request replaces a callback still waiting.
bool AdManager::ShowInterstitialAd(std::function<void()> onClosed) {
    if (AdsRemoved()) return false;
    interstitialClosed_ = std::move(onClosed);
    if (_interstitialAd && network().CanShow(*_interstitialAd)) {
        Log::Info("Showing interstitial ad.");
        AdNetworkClient::ShowEvents e = Events(Format::Interstitial);
        Ref<AdManager> self(handle());
        // Closing and failing to open both end the request, so both release the caller and load
        // the next ad. Without the failure path the caller would go on waiting for an ad that
        // never appeared.
        auto next = [self] {
            if (AdManager* me = self.Get()) {
                me->InterstitialClosed();
                me->Load(Format::Interstitial);
            }
        };
        // The capture copies the old handler before the assignment replaces it, so log is the
        // logging version and not this lambda itself.
        e.closed = [log = e.closed, next] { log(); next(); };
        e.failedToOpen = [log = e.failedToOpen, next](std::string error) { log(error); next(); };
        network().Show(*_interstitialAd, e);
        return true;
    }
    Log::Error("Interstitial ad is not ready yet.");
    // The answer comes back through OnShowComplete or OnShowFailure under the same placement, and
    // that is what releases the caller. Meanwhile the first network loads an ad for the next
    // request.
    second().Show(VIDEO_PLACEMENT, this);
    Load(Format::Interstitial);
    return true;
}

void AdManager::InterstitialClosed() {
    // Taking the callback out before it runs means one request is answered at most once, and a
    // callback that asks for another interstitial does not have its new entry wiped. The explicit
    // null is needed because a moved-from std::function has no guaranteed state.
    auto run = std::move(interstitialClosed_);
    interstitialClosed_ = nullptr;
    if (!run) return;
    // Never inside the request itself: a caller that holds its countdown once the request
    // answers true must see the hold before the release, even when a network fails at once.
    if (Engine* e = Engine::Of(world())) e->gameThread().Post(std::move(run));
    else run();
}

bool AdManager::ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward) {
    return ShowRewardAd(std::move(onRewardCompleted), std::move(onNoReward), {});
}

bool AdManager::ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward,
                             std::function<void()> onNotShown) {
    // The callbacks are stored before anything is shown, because a network may answer inside the
    // call. Unlike ShowInterstitialAd this does not ask AdsRemoved, so players who bought ad
    // removal can still watch a video for its reward.
    OnRewardCompleted.Fill(std::move(onRewardCompleted), std::move(onNoReward), std::move(onNotShown));
    ShowRewardedAd();
    return true;
}

void AdManager::ShowRewardedAd() {
    if (_rewardedAd && network().CanShow(*_rewardedAd)) {
        Log::Info("Showing rewarded ad.");
        ShowRewarding(Format::Rewarded);
        return;
    }
    Log::Error("Rewarded ad is not ready yet.");
    ShowSecondRewarded();
}

// Serves both an empty slot and a ready ad that failed to open. The requester's callbacks stay in
// OnRewardCompleted for the second network's answer, while the first network already loads for the
// next request.
void AdManager::ShowSecondRewarded() {
    second().Show(REWARDED_VIDEO_PLACEMENT, this);
    Load(Format::Rewarded);
}

void AdManager::ShowRewardIntersitialAd() {
    if (_rewardedInterstitialAd && network().CanShow(*_rewardedInterstitialAd)) {
        ShowRewarding(Format::RewardedInterstitial);
        return;
    }
    Log::Error("Rewarded interstitial ad is not ready yet.");
}

// Pays only when the reward-earned signal came during this very showing; closed before it,
// the requester hears "no reward" and its dialog carries on as it was.
void AdManager::ShowRewarding(Format format) {
    // The number ties a reward to its own showing, so nothing has to be reset in between. If
    // showing 4 earned its reward, rewardEarned_ is 4; showing 5 closed early compares 4 with 5
    // and gives NoReward.
    const std::uint64_t showing = ++showing_;
    AdNetworkClient::ShowEvents e = Events(format);
    Ref<AdManager> self(handle());
    e.rewardEarned = [self, showing, format](double amount, std::string type) {
        AdManager* me = self.Get();
        if (!me) return;
        if (format == Format::Rewarded) Log::Info("Rewarded ad granted a reward: " + Number(amount) + " " + type);
        else Log::Info("Rewarded interstitial ad rewarded : " + Number(amount));
        // Only notes that the reward was earned; paying waits for the closed event.
        me->rewardEarned_ = showing;
    };
    e.closed = [log = e.closed, self, showing, format] {
        log();
        AdManager* me = self.Get();
        if (!me) return;
        if (me->rewardEarned_ == showing) me->OnRewardCompleted.Reward();
        else me->OnRewardCompleted.NoReward();
        // Ready again at once, so the next request rarely needs the second network.
        me->Load(format);
    };
    e.failedToOpen = [log = e.failedToOpen, self, format](std::string error) {
        log(error);
        AdManager* me = self.Get();
        if (!me) return;
        // The player asked for a video: the second network gets its chance before a refusal.
        if (format == Format::Rewarded) {
            // Returns without a Load of its own because ShowSecondRewarded already starts one. The
            // requester hears nothing yet: the second network's answer decides.
            me->ShowSecondRewarded();
            return;
        }
        me->OnRewardCompleted.NotShown();
        me->Load(format);
    };
    // Needs a filled slot; both callers have checked it with CanShow just before.
    network().Show(*Handle(format), e);
}

void AdManager::ShowOpenAppAd() {
    if (AdsRemoved()) return;
    // An ad past _expireTime is not shown even if the network still would show it. The Load below
    // then destroys it and asks for a fresh one.
    if (_appOpenAd && network().CanShow(*_appOpenAd) && Clock::Active().NowUtcTicks() < _expireTime) {
        Log::Info("Showing app open ad.");
        AdNetworkClient::ShowEvents e = Events(Format::AppOpen);
        Ref<AdManager> self(handle());
        e.closed = [log = e.closed, self] {
            log();
            if (AdManager* me = self.Get()) me->Load(Format::AppOpen);
        };
        network().Show(*_appOpenAd, e);
        return;
    }
    Load(Format::AppOpen);
    Log::Error("App open ad is not ready yet.");
}

void AdManager::ShowBannerAd() {
    // The flag is true only between CreateBanner and the teardown, so the network is not asked to
    // show a banner that was never made.
    if (AdsRemoved() || !_bannerView) return;
    Log::Info("Showing banner view.");
    network().ShowBanner();
}

void AdManager::HideBannerAd() {
    if (_bannerView) network().HideBanner();
}

void AdManager::TallyScreenChecker(std::string_view menuName) {
    // The single-precision 0.4 the event has always carried, widened as the service receives it.
    world().services().Get<AnalyticsClient>().LogEvent(menuName, "percent", static_cast<double>(0.4f));
}

void AdManager::OnTokenReceived(const std::string&, const std::string&) {
    // The token addresses this device: it stays out of the log.
    Log::Info("Received Registration Token: ");
}

void AdManager::OnMessageReceived(const std::string& sender, const std::string&) {
    // Nothing in a message is acted on; only who sent it is noted.
    std::string shown;
    // Control characters become question marks, so a line break in the sender's name cannot split
    // the log entry: "A", a newline and "B" are logged as "A?B". Where char is signed, bytes above
    // 0x7f are negative and are replaced as well.
    for (char c : sender) shown += (c >= 0x20 && c != 0x7f) ? c : '?';
    Log::Info("Received a new message from: " + shown);
}

void AdManager::OnInitializationComplete() { Log::Info("Second ad network initialization complete."); }

void AdManager::OnInitializationFailed(const std::string& error, const std::string& message) {
    Log::Info("Second ad network initialization failed: " + error + " - " + message);
}

// The placement tells which request failed. A failed interstitial still releases its caller, just
// as a finished one does.
void AdManager::OnShowFailure(const std::string& placement, const std::string& error) {
    Log::Info("Second ad network show failed " + placement + ": " + error);
    // Nothing left to try: the requester says the video was refused.
    if (placement == REWARDED_VIDEO_PLACEMENT) OnRewardCompleted.NotShown();
    else if (placement == VIDEO_PLACEMENT) InterstitialClosed();
}

void AdManager::OnShowStart(const std::string& placement) { Log::Info("Second ad network show start " + placement); }

void AdManager::OnShowClick(const std::string& placement) { Log::Info("Second ad network show click " + placement); }

void AdManager::OnShowComplete(const std::string& placement, SecondAdNetworkClient::CompletionState state) {
    const bool completed = state == SecondAdNetworkClient::CompletionState::COMPLETED;
    Log::Info("Second ad network show complete " + placement + (completed ? " COMPLETED" : " SKIPPED"));
    // Exactly one of the two outcomes is reported for a rewarded placement; a placement that
    // matches neither constant is only logged.
    if (placement == REWARDED_VIDEO_PLACEMENT) {
        // The fallback video pays like the primary one: watched to the end, not skipped.
        if (completed) OnRewardCompleted.Reward();
        else OnRewardCompleted.NoReward();
    } else if (placement == VIDEO_PLACEMENT) {
        // The state does not matter here: an interstitial pays nothing, so a skipped one releases
        // the caller just like one watched to the end.
        InterstitialClosed();
    }
}

}  // namespace sv
