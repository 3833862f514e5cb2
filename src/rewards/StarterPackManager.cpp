/*
 * Shows the starter offer now on sale and counts it down. SetTime picks the pack or the offer from
 * the stored purchase flag, asks StarterWindow about its window and chooses between popup and
 * reminder. Update does its work only while open_ is set: it redraws the countdown from endTicks_,
 * goes back to SetTime after a purchase and hides both objects at the end.
 */
#include "rewards/StarterPackManager.h"

#include "core/PlayerPrefContext.h"
#include "core/StarterPackContext.h"
#include "economy/InAppService.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/RewardTime.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardsHome.h"

namespace sv {

using W = RewardWidgets;
using S = StarterPackContext;

namespace {
// Catalogue positions of the two starter products.
constexpr int kStarterCoinPouch = 6;
constexpr int kStarterOfferCoinPouch = 7;
}  // namespace

void StarterPackManager::Reflect(FieldVisitor& v) {
    v.Field("objStarter", objStarter);
    v.Field("objStarterMini", objStarterMini);
    v.Field("objTimeCountdown", objTimeCountdown);
    v.Field("miniCountdown", miniCountdown);
    v.Field("title", title);
    v.Field("contents", contents);
    v.Field("fullPopupFirst", fullPopupFirst);
}

void StarterPackManager::Awake() {
    current = this;
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("GetButtonOffStarter", [this] { GetButtonOffStarter(); }, this);
    ops.Register("GetButtonStarterMini", [this] { GetButtonStarterMini(); }, this);
    ops.Register("GetBuyStarterPack", [this] { GetBuyStarterPack(); }, this);
}

void StarterPackManager::OnDestroy() {
    world().services().Get<UIOperations>().UnregisterAll(this);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    // The check leaves the pointer alone if another instance has already taken it over.
    if (current == this) current = nullptr;
}

StarterWindow StarterPackManager::Window() const { return starterTimeOffer ? StarterWindow::Pack() : StarterWindow::Offer(); }

void StarterPackManager::SetTime() {
    PreferenceStore& store = W::Store(world());
    // While INTRO_GAME is unset or empty no window is read or started, so the offer's days do not
    // begin to run.
    if (store.GetString(PlayerPrefContext::INTRO_GAME).empty()) return;
    // Must come before Window(), which chooses the keys and length by this flag.
    starterTimeOffer = store.GetInt(S::StarterCoinPack) != 1;
    const std::int64_t now = W::Now();
    const StarterWindow::Answer a = Window().SetTime(store, now);
    open_ = a.state == StarterWindow::State::Open;
    if (!open_) {
        Show(false, false);
        return;
    }
    // Turns the wait back into an instant, so Update needs only the clock: 1.5 s left puts the end
    // 15,000,000 ticks after now.
    endTicks_ = now + static_cast<std::int64_t>(a.secondsLeft * RewardTime::kTicksPerSecond);
    W::SetText(world(), title, W::Text(world(), starterTimeOffer ? "starter.pack" : "starter.offer"));
    W::SetText(world(), contents, W::Text(world(), starterTimeOffer ? "starter.pack_contents" : "starter.offer_contents"));
    // The full offer once a run; afterwards the reminder.
    const bool full = fullPopupFirst && !S::openStarterPack && !(a.renewed && S::activeStarterPack);
    // Both flags are set only after full is worked out; setting openStarterPack earlier would make
    // full false every time.
    if (a.renewed) S::activeStarterPack = true;
    S::openStarterPack = true;
    Show(full, !full);
}

void StarterPackManager::Show(bool popup, bool mini) {
    W::SetActive(world(), objStarter, popup);
    W::SetActive(world(), objStarterMini, mini);
    // The full offer sits on the back key's stack like the other panels, so back collapses it
    // to the reminder rather than asking to quit behind it.
    if (RewardsHome* home = world().services().Find<RewardsHome>()) {
        if (popup) home->Opened(this, [this] { GetButtonOffStarter(); });
        else home->Closed(this);
    }
}

void StarterPackManager::Update() {
    if (!open_) return;
    // A purchase the shop completed puts this offer away (and brings on the next one).
    if (W::Store(world()).GetInt(starterTimeOffer ? S::StarterCoinPack : S::stringStarterOffer) == 1) {
        // After the pack is bought SetTime moves on to the offer; after the offer is bought the
        // window answers Bought and open_ goes false, which stops this branch.
        SetTime();
        return;
    }
    const std::int64_t now = W::Now();
    // Only hides the offer. The next window can begin only through a later SetTime call.
    if (now >= endTicks_) {
        open_ = false;
        Show(false, false);
        return;
    }
    const std::string text = RewardTime::DaysClock(static_cast<double>(endTicks_ - now) / RewardTime::kTicksPerSecond);
    W::SetText(world(), objTimeCountdown, text);
    W::SetText(world(), miniCountdown, text);
}

// Passing open_ brings the reminder back only while the window runs. This is also the back key's
// callback.
void StarterPackManager::GetButtonOffStarter() {
    Show(false, open_);
    W::Report(world(), "Limited_Time_Offer_Panel_OFF");
}

void StarterPackManager::GetButtonStarterMini() {
    if (!open_) return;
    Show(true, false);
    W::Report(world(), "Limited_Time_Offer_Panel_ON");
}

void StarterPackManager::GetBuyStarterPack() {
    world().services().Get<InAppService>().BuyInApp(starterTimeOffer ? kStarterCoinPouch : kStarterOfferCoinPouch);
}

// Puts the popup away without showing the reminder.
void StarterPackManager::ExitStarterPack() {
    W::SetActive(world(), objStarter, false);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
}

}  // namespace sv
