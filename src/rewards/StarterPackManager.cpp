#include "rewards/StarterPackManager.h"

#include "core/PlayerPrefContext.h"
#include "core/StarterPackContext.h"
#include "economy/InAppService.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/RewardTime.h"
#include "rewards/RewardWidgets.h"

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
    if (current == this) current = nullptr;
}

StarterWindow StarterPackManager::Window() const { return starterTimeOffer ? StarterWindow::Pack() : StarterWindow::Offer(); }

void StarterPackManager::SetTime() {
    PreferenceStore& store = W::Store(world());
    if (store.GetString(PlayerPrefContext::INTRO_GAME).empty()) return;
    starterTimeOffer = store.GetInt(S::StarterCoinPack) != 1;
    const std::int64_t now = W::Now();
    const StarterWindow::Answer a = Window().SetTime(store, now);
    open_ = a.state == StarterWindow::State::Open;
    if (!open_) {
        W::SetActive(world(), objStarter, false);
        W::SetActive(world(), objStarterMini, false);
        return;
    }
    endTicks_ = now + static_cast<std::int64_t>(a.secondsLeft * RewardTime::kTicksPerSecond);
    W::SetText(world(), title, W::Text(world(), starterTimeOffer ? "starter.pack" : "starter.offer"));
    // The full offer once a run; afterwards the reminder.
    const bool full = fullPopupFirst && !S::openStarterPack && !(a.renewed && S::activeStarterPack);
    if (a.renewed) S::activeStarterPack = true;
    S::openStarterPack = true;
    W::SetActive(world(), objStarter, full);
    W::SetActive(world(), objStarterMini, !full);
}

void StarterPackManager::Update() {
    if (!open_) return;
    // A purchase the shop completed puts this offer away (and brings on the next one).
    if (W::Store(world()).GetInt(starterTimeOffer ? S::StarterCoinPack : S::stringStarterOffer) == 1) {
        SetTime();
        return;
    }
    const std::int64_t now = W::Now();
    if (now >= endTicks_) {
        open_ = false;
        W::SetActive(world(), objStarter, false);
        W::SetActive(world(), objStarterMini, false);
        return;
    }
    const std::string text = RewardTime::DaysClock(static_cast<double>(endTicks_ - now) / RewardTime::kTicksPerSecond);
    W::SetText(world(), objTimeCountdown, text);
    W::SetText(world(), miniCountdown, text);
}

void StarterPackManager::GetButtonOffStarter() {
    W::SetActive(world(), objStarter, false);
    W::SetActive(world(), objStarterMini, open_);
    W::Report(world(), "Limited_Time_Offer_Panel_OFF");
}

void StarterPackManager::GetButtonStarterMini() {
    if (!open_) return;
    W::SetActive(world(), objStarter, true);
    W::SetActive(world(), objStarterMini, false);
    W::Report(world(), "Limited_Time_Offer_Panel_ON");
}

void StarterPackManager::GetBuyStarterPack() {
    world().services().Get<InAppService>().BuyInApp(starterTimeOffer ? kStarterCoinPouch : kStarterOfferCoinPouch);
}

void StarterPackManager::ExitStarterPack() { W::SetActive(world(), objStarter, false); }

}  // namespace sv
