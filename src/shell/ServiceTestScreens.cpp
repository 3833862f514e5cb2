/*
 * Shows local test screens for an ad, a banner, a store sheet and a login sheet, and passes the
 * user's choice to a callback. Open builds the screens and registers their buttons; after that
 * ShowTestAd, ShowStoreSheet and ShowLoginSheet store a callback before making their screen
 * visible. The ad also has an end time on the clock, which Update turns into a countdown and
 * CloseAd uses to tell whether the ad was watched to the end.
 */
#include "shell/ServiceTestScreens.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {

GameObject* ServiceTestScreens::Made(std::string_view layout, Engine& engine) {
    GameObject* root = engine.layouts().Instantiate(layout);
    if (!root) return nullptr;
    engine.world().DontDestroyOnLoad(*root);
    root->SetActive(false);
    return root;
}

void ServiceTestScreens::Open(Engine& engine, bool interactive) {
    interactive_ = interactive;
    UIOperations& ops = engine.operations();
    // The operations need the same lifetime as the screens, which Made keeps across scene loads.
    const auto program = ServiceLifetime::Program;
    ops.Register("TestAdClose", [this] { CloseAd(); }, this, program);
    ops.Register("TestStoreBuy", [this] { Decide(storeDecided_, true); }, this, program);
    ops.Register("TestStoreCancel", [this] { Decide(storeDecided_, false); }, this, program);
    ops.Register("TestLoginContinue", [this] { Decide(loginDecided_, true); }, this, program);
    ops.Register("TestLoginCancel", [this] { Decide(loginDecided_, false); }, this, program);
    // A layout that cannot be built leaves its handle empty, and Show and SetLabel then do
    // nothing.
    if (GameObject* o = Made("TestAd", engine)) ad_ = o->handle();
    if (GameObject* o = Made("TestBanner", engine)) banner_ = o->handle();
    if (GameObject* o = Made("TestStoreSheet", engine)) storeSheet_ = o->handle();
    if (GameObject* o = Made("TestLoginSheet", engine)) loginSheet_ = o->handle();
}

void ServiceTestScreens::OnDestroy() { world().services().Get<UIOperations>().UnregisterAll(this); }

void ServiceTestScreens::Show(const ObjectHandle& screen, bool shown) {
    if (GameObject* o = screen.Get()) o->SetActive(shown);
}

void ServiceTestScreens::SetLabel(const ObjectHandle& screen, std::string_view path, const std::string& text) {
    GameObject* o = screen.Get();
    GameObject* at = o ? o->FindChild(path) : nullptr;
    if (auto* label = at ? at->GetComponent<UILabel>() : nullptr) label->SetText(text);
}

void ServiceTestScreens::ShowTestAd(const std::string& title, double seconds, bool rewarded, std::function<void(bool)> closed) {
    adClosed_ = std::move(closed);
    adRewarded_ = rewarded;
    adEndsAt_ = Clock::Active().NowUtcTicks() + static_cast<std::int64_t>(seconds * Clock::kTicksPerSecond);
    // No countdown shows -1, so the Update call below writes the first number at once.
    shownSeconds_ = -1;
    SetLabel(ad_, "Stage/Title", title);
    Show(ad_, true);
    // The reward is hidden before Update runs, because an interactive rewarded ad of 0 seconds
    // shows it there straight away.
    if (GameObject* o = ad_.Get()) {
        if (GameObject* r = o->FindChild("Reward")) r->SetActive(false);
    }
    Update();
}

void ServiceTestScreens::ShowTestAdReward() {
    if (GameObject* o = ad_.Get()) {
        if (GameObject* r = o->FindChild("Reward")) r->SetActive(true);
    }
}

void ServiceTestScreens::HideTestAd() {
    adEndsAt_ = -1;
    adClosed_ = nullptr;
    Show(ad_, false);
}

void ServiceTestScreens::CloseAd() {
    const bool watched = adEndsAt_ >= 0 && Clock::Active().NowUtcTicks() >= adEndsAt_;
    // HideTestAd clears adClosed_, so the callback is taken out first; it runs last, so that an ad
    // it opens is not hidden again.
    auto closed = std::move(adClosed_);
    HideTestAd();
    if (closed) closed(watched);
}

void ServiceTestScreens::Update() {
    if (adEndsAt_ < 0) return;
    const double left = static_cast<double>(adEndsAt_ - Clock::Active().NowUtcTicks()) / Clock::kTicksPerSecond;
    // Rounds up, so 2.3 s left shows 3, and 0 appears only when the time is over.
    const int seconds = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    SetLabel(ad_, "Countdown/Seconds", std::to_string(seconds));
    // Interactive, the reward moment is the end of the countdown; headless the script says.
    if (seconds == 0 && interactive_ && adRewarded_) ShowTestAdReward();
}

void ServiceTestScreens::SetBanner(bool visible) { Show(banner_, visible); }

void ServiceTestScreens::ShowStoreSheet(const std::string& product, const std::string& price, std::function<void(bool)> decided) {
    storeDecided_ = std::move(decided);
    SetLabel(storeSheet_, "Sheet/Product", product);
    SetLabel(storeSheet_, "Sheet/Price", price);
    Show(storeSheet_, true);
}

void ServiceTestScreens::HideStoreSheet() { Show(storeSheet_, false); }

void ServiceTestScreens::ShowLoginSheet(std::function<void(bool)> decided) {
    loginDecided_ = std::move(decided);
    Show(loginSheet_, true);
}

void ServiceTestScreens::HideLoginSheet() { Show(loginSheet_, false); }

// Empties the stored callback before running it, so a second press does nothing and a callback
// that opens the sheet again can store a new one. The sheet itself stays up until its hide
// function is called.
void ServiceTestScreens::Decide(std::function<void(bool)>& decision, bool yes) {
    auto run = std::move(decision);
    decision = nullptr;
    if (run) run(yes);
}

}  // namespace sv
