/*
 * Runs the home screen's video gift, from the countdown on the button to the popup, the ad and the
 * payment. Awake creates the rules and registers the button operations, and Start must then load
 * the wait before Update shows it. Once a gift is ready, Prepare draws it once and keeps it, so
 * button, popup and payout show the same amount. OKWatchVideo asks for the ad, and its completion
 * reaches RewardVideo, which collects through FreeGiftRules and allows the next draw. While
 * active_ is false, updates, the popup and saving do nothing.
 */
#include "rewards/FreeGifManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "economy/Wallet.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/RewardTime.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardsHome.h"
#include "services/AdService.h"

namespace sv {

using W = RewardWidgets;
using K = PlayerPrefContext;

FreeGifManager::FreeGifManager() = default;
// Defined here, where Wallet is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
FreeGifManager::~FreeGifManager() = default;

void FreeGifManager::Reflect(FieldVisitor& v) {
    v.Field("objPopup", objPopup);
    v.Field("textTime", textTime);
    v.Field("textNumberCoinGemReward", textNumberCoinGemReward);
    v.Field("iconCoin", iconCoin);
    v.Field("iconGem", iconGem);
    v.Field("btnOk", btnOk);
    v.Field("warning", warning);
    v.Field("notifyFreeGiff", notifyFreeGiff);
}

// The operations are registered with this object as owner, so OnDestroy can remove them together
// before their captured pointer dangles.
void FreeGifManager::Awake() {
    current = this;
    rules_ = std::make_unique<FreeGiftRules>(W::Store(world()));
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("ShowPopupFreeGift", [this] { ShowPopup(); }, this);
    ops.Register("OKWatchVideo", [this] { OKWatchVideo(); }, this);
    ops.Register("NoWatchVideo", [this] { NoWatchVideo(); }, this);
}

void FreeGifManager::OnDestroy() {
    // Each wait was saved with its stamp when it began; the clock may already be gone here.
    world().services().Get<UIOperations>().UnregisterAll(this);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    // Cleared only if it still points here, so a manager that woke later keeps its place.
    if (current == this) current = nullptr;
}

// Quitting or going to the background stamps the time the program was left ("SaveTime"), from
// which the next run measures the gift's wait; both run while the engine's clock and store are
// still live (the scene's objects are destroyed only after them).
void FreeGifManager::OnApplicationPause(bool) { SaveOnLeave(); }
void FreeGifManager::OnApplicationQuit() { SaveOnLeave(); }

// The pause argument is ignored, so the stamp is written on resuming as well as on leaving.
void FreeGifManager::SaveOnLeave() {
    SaveTimeCountDown();
    if (active_) W::Store(world()).SetString(K::SAVE_TIME, DateTimeText::Encode(W::Now()));
}

Wallet& FreeGifManager::wallet() { return RewardsHome::WalletOf(world(), wallet_); }

// The gift stays off until the intro entry in the store is filled. The static first-time flag
// makes the first active start of a run measure from SAVE_TIME, and later visits from the last
// time in the home scene.
void FreeGifManager::Start() {
    PreferenceStore& store = W::Store(world());
    active_ = !store.GetString(K::INTRO_GAME).empty();
    if (!active_) return;
    std::optional<std::int64_t> leftAt;
    if (GameContext::FreeGiff_IsFirstTime) {
        GameContext::FreeGiff_IsFirstTime = false;
        leftAt = DateTimeText::Decode(store.GetString(K::SAVE_TIME));
    } else {
        leftAt = DateTimeText::Decode(store.GetString(K::LAST_TIME_IN_SCENE_HOME));
    }
    rules_->Start(W::Now(), leftAt);
}

// Does nothing while an uncollected gift is held, so both Update and ShowPopup may call it.
// Setting the lowest bit keeps the seed from being zero. A roll of 59 gives coins and 60 gives
// gems.
void FreeGifManager::Prepare() {
    if (!needRandomFreeGiff) return;
    // Dice of its own: the home screen's draw leaves the game's random source to play.
    Random dice(static_cast<std::uint64_t>(W::Now() / 10'000'000) | 1u);
    prepared = FreeGiftRules::Draw(dice.Range(0, 100));
    needRandomFreeGiff = false;
}

void FreeGifManager::Update() {
    if (!active_) return;
    const std::int64_t now = W::Now();
    const bool ready = rules_->Ready(now);
    if (ready) Prepare();
    // The used-up case is tested first because Ready is false then too, and the button would
    // otherwise show a clock.
    if (rules_->UsedUp()) W::SetText(world(), textTime, W::Text(world(), "gift.max"));
    else if (ready) W::SetText(world(), textTime, W::Text(world(), "gift.amount", {std::to_string(prepared.amount)}));
    else W::SetText(world(), textTime, RewardTime::MinutesClock(rules_->SecondsLeft(now)));
    W::SetActive(world(), warning, ready);
    AnimateNotify(ready && !isShowPopup && !rules_->UsedUp());
}

void FreeGifManager::AnimateNotify(bool playing) {
    GameObject* icon = W::Find(world(), notifyFreeGiff);
    if (!icon) return;
    if (!playing) {
        // The icon is put back to its plain pose once, on the first frame after playing; the
        // negative time then marks it as resting.
        if (notifyTime_ >= 0.0f) {
            icon->transform().SetLocalScale({1.0f, 1.0f});
            icon->transform().SetLocalRotation(0.0f);
        }
        notifyTime_ = -1.0f;
        return;
    }
    // A short shake and swell, then a rest, on real time so a paused game does not freeze it.
    constexpr float kShake = 0.6f, kCycle = 1.8f, kTurns = 3.0f;
    notifyTime_ = std::fmod(std::max(0.0f, notifyTime_) + world().time().unscaledDeltaTime, kCycle);
    // During the 0.6 s shake t runs from 0 to 1, then stays at 1 for the remaining 1.2 s, where
    // swell and turn are back to about zero. At 0.3 s the swell peaks at 1.14, while the factor (1
    // - t) lets the three swings die away.
    const float t = notifyTime_ < kShake ? notifyTime_ / kShake : 1.0f;
    const float swell = 1.0f + 0.14f * std::sin(std::numbers::pi_v<float> * t);
    icon->transform().SetLocalScale({swell, swell});
    icon->transform().SetLocalRotation(14.0f * std::sin(2.0f * std::numbers::pi_v<float> * kTurns * t) * (1.0f - t));
}

void FreeGifManager::ShowPopup() {
    if (isShowPopup || !active_) return;
    if (rules_->UsedUp()) {
        W::ToastText(world(), "gift.video_limit");
        return;
    }
    if (!rules_->Ready(W::Now())) {
        W::ToastText(world(), "gift.video_every", {"5"});
        return;
    }
    // A press can come before Update has drawn the gift, so it is drawn here if still needed.
    Prepare();
    // Set only once the popup is really up: a press during the wait does not end the visit's gift.
    isShowPopup = true;
    W::SetActive(world(), objPopup, true);
    W::SetText(world(), textNumberCoinGemReward, W::Text(world(), "gift.amount", {std::to_string(prepared.amount)}));
    W::SetActive(world(), iconCoin, prepared.coins);
    W::SetActive(world(), iconGem, !prepared.coins);
    W::SetInteractable(world(), btnOk, true);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Opened(this, [this] { HidePopup(); });
    W::Report(world(), "Watch_ad_for_money_Panel_ON");
}

void FreeGifManager::OKWatchVideo() {
    if (!isShowPopup || videoAsked_) return;
    // Set before the ad is requested, so a callback that ran inside the call would already find
    // it. It also blocks a second request until the ad is answered.
    videoAsked_ = true;
    W::SetInteractable(world(), btnOk, false);
    GameContext::VIDEO_ACTION = GameContext::ACTION_VIDEO_ADS::FREE_GIF;
    const bool asked = world().services().Get<AdService>().ShowRewardAd(
        [this] { RewardVideo(); },
        [this] {
            videoAsked_ = false;
            W::SetInteractable(world(), btnOk, true);
        },
        [this] { W::ToastText(world(), "wheel.no_video"); });
    if (!asked) {
        videoAsked_ = false;
        W::SetInteractable(world(), btnOk, true);
        W::ToastText(world(), "wheel.no_video");
    }
}

// Clearing the flag first means a repeated completion pays nothing. Payment does not depend on the
// popup still being open.
void FreeGifManager::RewardVideo() {
    if (!videoAsked_) return;
    videoAsked_ = false;
    // Collect tests the limit and the wait again. If it refuses, the prepared gift is kept for a
    // later video rather than redrawn.
    if (rules_->Collect(W::Now(), prepared, wallet())) {
        W::ToastText(world(), prepared.coins ? "gift.coins" : "gift.gems", {std::to_string(prepared.amount)});
        needRandomFreeGiff = true;
    }
    HidePopup();
}

void FreeGifManager::NoWatchVideo() {
    HidePopup();
    W::Report(world(), "Watch_ad_for_money_Panel_OFF");
}

void FreeGifManager::HidePopup() {
    W::SetActive(world(), objPopup, false);
    isShowPopup = false;
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
}

// May be called before Awake has made the rules, or while the gift is off; neither case writes
// anything.
void FreeGifManager::SaveTimeCountDown() {
    if (!rules_ || !active_) return;
    rules_->Save(W::Now());
    Log::Info("save time count down free gift");
}

}  // namespace sv
