/*
 * Runs the lucky wheel panel: free, video and gem spins share one wheel, and the prize is paid
 * when it stops. Start copies the configured slots to the PrizeWheel and hooks its result to
 * CollectReward. A spin goes through Spin, which records its type and sets isPlaying;
 * CollectReward then charges that type and pays the prize in one transaction. RefreshButtons runs
 * each frame and derives clocks, buttons and warnings from the rules and the flags isFreeSpin,
 * isPlaying and videoAsked_.
 */
#include "rewards/LuckyWheelManager.h"

#include <algorithm>

#include "core/CacheGame.h"
#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "economy/Wallet.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/PrizeWheel.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/RewardTime.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardsHome.h"
#include "services/AdService.h"

namespace sv {

using W = RewardWidgets;
using K = PlayerPrefContext;

void LuckyWheelManager::LuckyWheelItemReward::Reflect(FieldVisitor& v) {
    v.Field("ItemID", ItemID);
    v.Field("typeReward", typeReward);
    v.Field("Number", Number);
    v.Field("Percent", Percent);
}

LuckyWheelManager::LuckyWheelManager() = default;
LuckyWheelManager::~LuckyWheelManager() = default;

void LuckyWheelManager::Reflect(FieldVisitor& v) {
    v.Field("slots", slots);
    v.Field("panel", panel);
    v.Field("wheel", wheel);
    v.Field("buttonFree", buttonFree);
    v.Field("buttonGemAds", buttonGemAds);
    v.Field("btnVideoAdsToSpin", btnVideoAdsToSpin);
    v.Field("btnGem", btnGem);
    v.Field("textTime", textTime);
    v.Field("textTime2", textTime2);
    v.Field("objSelected", objSelected);
    v.Field("warningLuckyWheel", warningLuckyWheel);
    v.Field("warningFreeSpin", warningFreeSpin);
    v.Field("warningVideoToSpin", warningVideoToSpin);
}

// The rules must exist before Start and Update use them. Registering with this object as owner
// lets OnDestroy withdraw the operations in one call.
void LuckyWheelManager::Awake() {
    current = this;
    rules_ = std::make_unique<LuckyWheelRules>(W::Store(world()));
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("StartRound", [this] { StartRound(); }, this);
    ops.Register("VideoAdsToSpin", [this] { VideoAdsToSpin(); }, this);
    ops.Register("GemToSpin", [this] { GemToSpin(); }, this);
    ops.Register("OpenLuckyWheel", [this] { OpenLuckyWheel(); }, this);
    ops.Register("CloseLuckyWheel", [this] { CloseLuckyWheel(); }, this);
}

void LuckyWheelManager::OpenLuckyWheel() {
    W::SetActive(world(), panel, true);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Opened(this, [this] { CloseLuckyWheel(); });
    RefreshButtons();
    W::Report(world(), "Lucky_Wheel_Panel_ON");
}

void LuckyWheelManager::CloseLuckyWheel() {
    // The wheel pays when it stops; it is not put away while it turns.
    if (isPlaying) {
        // The panel remains on screen, so it is reported to the home as open again, with the same
        // way to close it.
        if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Opened(this, [this] { CloseLuckyWheel(); });
        return;
    }
    HideObjSellected();
    W::SetActive(world(), panel, false);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    W::Report(world(), "Lucky_Wheel_Panel_OFF");
}

void LuckyWheelManager::OnDestroy() {
    // Each wait was saved with its stamp when it began; the clock may already be gone here.
    world().services().Get<UIOperations>().UnregisterAll(this);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    // Another manager may have taken the static pointer in its own Awake, so it is cleared only
    // when it is still this one.
    if (current == this) current = nullptr;
}

// The pause argument is ignored, so the waits are saved both on leaving and on coming back.
void LuckyWheelManager::OnApplicationPause(bool) { SaveTimeCountDown(); }
void LuckyWheelManager::OnApplicationQuit() { SaveTimeCountDown(); }

// Looks the wheel up by name at each call and gives null if the object or its PrizeWheel is
// absent, so callers must test the result.
PrizeWheel* LuckyWheelManager::Wheel() {
    GameObject* o = W::Find(world(), wheel);
    return o ? o->GetComponent<PrizeWheel>() : nullptr;
}

Wallet& LuckyWheelManager::wallet() { return RewardsHome::WalletOf(world(), wallet_); }

void LuckyWheelManager::Start() {
    PreferenceStore& store = W::Store(world());
    const std::int64_t now = W::Now();
    // The first visit of a run measures the time away from when the program was left.
    std::optional<std::int64_t> leftAt;
    if (GameContext::LuckyWheel_IsFirstTime) {
        GameContext::LuckyWheel_IsFirstTime = false;
        leftAt = DateTimeText::Decode(store.GetString(K::SAVE_TIME));
    } else {
        // Later visits in the same run measure from the last time in the home scene instead. The
        // flag is the wheel's own, separate from the free gift's.
        leftAt = DateTimeText::Decode(store.GetString(K::LAST_TIME_IN_SCENE_HOME));
    }
    rules_->Start(now, leftAt);
    isFreeSpin = rules_->FreeSpinReady(now);
    if (PrizeWheel* w = Wheel()) {
        // The wheel's list is rebuilt in the order of slots, so the index handed to onWon fits
        // both lists. Changing the order of one alone would pay a different prize from the one
        // shown.
        w->slots.clear();
        static constexpr const char* kSlotText[] = {"wheel.slot_coin", "wheel.slot_gem", "wheel.slot_hp", "wheel.slot_grenade"};
        for (const auto& s : slots) {
            // The clamp keeps the type inside the four texts, whatever number the scene data
            // holds.
            const char* id = kSlotText[std::clamp(s.typeReward, 0, 3)];
            w->slots.push_back({W::Text(world(), id, {std::to_string(s.Number)}), s.Percent});
        }
        w->allowOneSpin = true;
        // The wheel neither starts by itself nor answers taps; it turns only through Spin, where
        // the type of payment is recorded.
        w->spinAllowedAtStart = false;
        w->spinOnTap = false;
        w->onWon = [this](int index) { CollectReward(index); };
    }
    RefreshButtons();
}

void LuckyWheelManager::Update() { RefreshButtons(); }

void LuckyWheelManager::RefreshButtons() {
    const std::int64_t now = W::Now();
    // Not raised during a spin: a free spin is spent only when the wheel stops, so the rules still
    // call it ready while it turns, and the flag would come straight back.
    if (!isFreeSpin && !isPlaying && rules_->FreeSpinReady(now)) isFreeSpin = true;
    const bool videoReady = rules_->VideoSpinReady(now);
    // The daily limit is shown first, as no free-spin clock applies once the spins are used up.
    if (rules_->FreeSpinsUsedUp()) W::SetText(world(), textTime, W::Text(world(), "wheel.max"));
    else if (isFreeSpin) W::SetText(world(), textTime, W::Text(world(), "wheel.zero"));
    else W::SetText(world(), textTime, RewardTime::MinutesClock(rules_->FreeSecondsLeft(now)));
    W::SetText(world(), textTime2, videoReady ? "" : RewardTime::MinutesClock(rules_->VideoSecondsLeft(now)));
    W::SetActive(world(), buttonFree, isFreeSpin);
    W::SetActive(world(), buttonGemAds, !isFreeSpin);
    W::SetInteractable(world(), buttonFree, isFreeSpin && !isPlaying);
    // This runs every frame, so videoAsked_ has to be part of the test; otherwise the button
    // disabled by VideoAdsToSpin would be enabled again while the ad is pending.
    W::SetInteractable(world(), btnVideoAdsToSpin, videoReady && !isPlaying && !videoAsked_);
    W::SetInteractable(world(), btnGem, !isPlaying);
    W::SetActive(world(), warningFreeSpin, isFreeSpin);
    W::SetActive(world(), warningVideoToSpin, videoReady);
    W::SetActive(world(), warningLuckyWheel, isFreeSpin || videoReady);
}

// Callers check isPlaying first, so currentTypeSpin is not changed under a running spin. Without a
// wheel, or if the wheel refuses, isPlaying stays false and nothing is charged.
void LuckyWheelManager::Spin(TYPE_SPIN type) {
    PrizeWheel* w = Wheel();
    if (!w) return;
    HideObjSellected();
    currentTypeSpin = type;
    w->AllowOneSpin();
    isPlaying = w->Spin();
}

void LuckyWheelManager::StartRound() {
    // The flag goes at once, so a second tap in the same frame starts nothing.
    if (!isFreeSpin || isPlaying || !rules_->FreeSpinReady(W::Now())) return;
    isFreeSpin = false;
    Spin(TYPE_SPIN::Free);
    // The wheel did not start, so the free spin is given back.
    if (!isPlaying) isFreeSpin = true;
    RefreshButtons();
}

void LuckyWheelManager::VideoAdsToSpin() {
    if (isPlaying || videoAsked_ || !rules_->VideoSpinReady(W::Now())) return;
    videoAsked_ = true;
    // A grant left from an earlier video must not count for this request; only the completion
    // callback below sets it.
    videoGranted_ = false;
    GameContext::VIDEO_ACTION = GameContext::ACTION_VIDEO_ADS::LUCKY_WHEEL;
    W::SetInteractable(world(), btnVideoAdsToSpin, false);
    const bool asked = world().services().Get<AdService>().ShowRewardAd(
        [this] {
            videoGranted_ = true;
            VideoAdsToSpinSuccess();
        },
        [this] { videoAsked_ = false; }, [this] { W::ToastText(world(), "wheel.no_video"); });
    // No ad was started, so the request is dropped here and the button becomes usable at the next
    // refresh.
    if (!asked) {
        videoAsked_ = false;
        W::ToastText(world(), "wheel.no_video");
    }
}

void LuckyWheelManager::VideoAdsToSpinSuccess() {
    // Only the video's own answer, once, and only when no spin runs and the wait is over.
    if (!videoGranted_) return;
    // Both flags are cleared before the next test, so the request is finished even when no spin
    // follows.
    videoGranted_ = false;
    videoAsked_ = false;
    if (isPlaying || !rules_->VideoSpinReady(W::Now())) return;
    Spin(TYPE_SPIN::Video_Ads);
}

// Checks the balance only. The gems are taken in CollectReward, together with the prize, so a
// wheel that fails to start costs nothing.
void LuckyWheelManager::GemToSpin() {
    if (isPlaying) return;
    if (wallet().Gems() < LuckyWheelRules::kGemPrice) {
        W::ToastText(world(), "wheel.not_enough_gems");
        return;
    }
    Spin(TYPE_SPIN::Gem);
}

// Gives the new weight for a slot just won, from g, the gems paid for spins so far; -1 means leave
// the weight alone. Below 70 nothing changes. At 70, item 7 drops to 0.000001 and items 8 and 9 to
// 0.1, while item 10 waits until 300: at 299 it still returns -1.
float LuckyWheelManager::ChanceWeight(int itemID, int g) {
    if (g < 70) return -1.0f;
    if (itemID == 7) return 0.000001f;
    if (itemID == 8 || itemID == 9) return 0.1f;
    if (itemID == 10 && g >= 300) return 0.1f;
    return -1.0f;
}

// Called inside CollectReward's transaction. Potions and grenades go to CacheGame and announce
// themselves with a toast; coins and gems go to the wallet.
void LuckyWheelManager::Pay(const LuckyWheelItemReward& slot) {
    using T = LuckyWheelItemReward::TypeReward;
    switch (static_cast<T>(slot.typeReward)) {
        case T::Coin: wallet().AddCoinOutGame(slot.Number); break;
        case T::Gem: wallet().AddGemOutGame(slot.Number); break;
        case T::HP:
            CacheGame::AddHealPotion(slot.Number);
            W::ToastText(world(), "wheel.hp", {std::to_string(slot.Number)});
            break;
        case T::Grenade:
            CacheGame::AddGrenade(slot.Number);
            W::ToastText(world(), "wheel.grenade", {std::to_string(slot.Number)});
            break;
    }
}

void LuckyWheelManager::CollectReward(int index) {
    if (!isPlaying) return;
    // Cleared before the index is checked, so a bad result cannot leave the buttons disabled and
    // the panel impossible to close. It also makes a repeated result for the same spin do nothing.
    isPlaying = false;
    // An index outside the list ends the spin without charging or paying.
    if (index < 0 || index >= static_cast<int>(slots.size())) {
        Log::Warning("lucky wheel: won slot " + std::to_string(index) + " is not on the wheel");
        return;
    }
    const LuckyWheelItemReward& slot = slots[static_cast<std::size_t>(index)];
    const std::int64_t now = W::Now();
    PreferenceStore& store = W::Store(world());
    {
        // The spin is spent and its prize paid in one commit.
        PreferenceStore::Transaction together(store);
        switch (currentTypeSpin) {
            case TYPE_SPIN::Free: rules_->UseFreeSpin(now); break;
            case TYPE_SPIN::Video_Ads: rules_->UseVideoSpin(now); break;
            case TYPE_SPIN::Gem:
                wallet().MinusGem(LuckyWheelRules::kGemPrice);
                // Added before ChanceWeight is asked below, so the spin that brings the total to
                // 70 or 300 already counts.
                GameContext::totalGemsPayedLuckyWheel += LuckyWheelRules::kGemPrice;
                break;
        }
        Pay(slot);
    }
    W::SetActive(world(), objSelected, true);
    W::SetText(world(), objSelected, W::Text(world(), "wheel.won", {std::to_string(slot.Number)}));
    ShowPopupGetItem(slot);
    // Only the slot just won is reweighted, and after the prize is paid, so the change affects
    // later spins and not this one.
    if (const float w = ChanceWeight(slot.ItemID, GameContext::totalGemsPayedLuckyWheel); w >= 0.0f) {
        if (PrizeWheel* wheelObject = Wheel()) wheelObject->SetWeight(index, w);
    }
    // Asked again after the spin was spent, because the wait or the limit may have changed with
    // it.
    isFreeSpin = rules_->FreeSpinReady(now);
    RefreshButtons();
}

void LuckyWheelManager::ShowPopupGetItem(const LuckyWheelItemReward& slot) {
    using T = LuckyWheelItemReward::TypeReward;
    const char* art = "Icons/coin";
    switch (static_cast<T>(slot.typeReward)) {
        // Art follows the amount: 1000 coins show the bag and 999 the small pile, 20 gems show the
        // group and 19 a single gem.
        case T::Coin: art = slot.Number >= 1000 ? "Icons/coin_bag" : "Icons/coins_3"; break;
        case T::Gem: art = slot.Number >= 20 ? "Icons/gems_3" : "Icons/gem"; break;
        case T::HP: art = "Icons/potion"; break;
        case T::Grenade: art = "Icons/grenade"; break;
    }
    W::SetArt(world(), imgGetItem, art);
    W::SetText(world(), textGetItem, W::Text(world(), "wheel.won", {std::to_string(slot.Number)}));
    W::SetActive(world(), popupGetItem, true);
    // A prize won straight after another restarts the moment rather than cutting it short.
    StopRoutine("GetItem");
    // The name is the one stopped just above, so at most one hide timer runs and an older one
    // cannot close the new popup early.
    StartRoutine("GetItem", HideGetItemAfter(1.5f));
}

// Waits in real seconds, then hides the popup; a stopped routine never reaches the second step.
Routine LuckyWheelManager::HideGetItemAfter(float seconds) {
    co_await WaitRealSeconds(seconds);
    W::SetActive(world(), popupGetItem, false);
}

// Does nothing before Awake has created the rules, so an early pause or quit has nothing to save.
void LuckyWheelManager::SaveTimeCountDown() {
    if (!rules_) return;
    rules_->Save(W::Now());
    Log::Info("save time count down lucky wheel");
}

void LuckyWheelManager::HideObjSellected() { W::SetActive(world(), objSelected, false); }

}  // namespace sv
