/*
 * Runs the gift calendar panel on top of DailyGiftRules, which alone decides the day and pays it.
 * Awake builds the rules and registers the three button operations; Start shows the dot and may
 * open the panel. Collecting pays, redraws the tiles and leaves a routine to close the panel after
 * a short wait. Opening and closing are both reported to RewardsHome when there is one, and
 * closing also calls the starter pack's SetTime.
 */
#include "rewards/DailyGiftManager.h"

#include <array>

#include "core/PlayerPrefContext.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardsHome.h"
#include "rewards/StarterPackManager.h"

namespace sv {

using W = RewardWidgets;

void DailyGiftManager::DayObj::Reflect(FieldVisitor& v) {
    v.Field("coin", coin);
    v.Field("gem", gem);
}

DailyGiftManager::DailyGiftManager() = default;
DailyGiftManager::~DailyGiftManager() = default;

void DailyGiftManager::Reflect(FieldVisitor& v) {
    v.Field("dayObj", dayObj);
    v.Field("dailyGift", dailyGift);
    v.Field("buttonCollect", buttonCollect);
    v.Field("tilePrefix", tilePrefix);
    v.Field("warning", warning);
    v.Field("openAtStart", openAtStart);
}

void DailyGiftManager::Awake() {
    std::array<DailyGiftRules::Tile, DailyGiftRules::kDays> tiles{};
    // Entries past the seventh are ignored, and a tile without an entry stays at 0 coins and 0
    // gems.
    for (std::size_t i = 0; i < tiles.size() && i < dayObj.size(); ++i) tiles[i] = {dayObj[i].coin, dayObj[i].gem};
    rules_ = std::make_unique<DailyGiftRules>(W::Store(world()), tiles);
    UIOperations& ops = world().services().Get<UIOperations>();
    // The callbacks hold a bare this; passing it as the owner as well is what lets OnDestroy
    // remove all of them before the component is gone.
    ops.Register("GetButtonOpenDailyGift", [this] { GetButtonOpen(); }, this);
    ops.Register("GetButtonCollect", [this] { GetButtonCollect(); }, this);
    ops.Register("CloseDailyGift", [this] { CloseDailyGift(); }, this);
}

void DailyGiftManager::OnDestroy() {
    world().services().Get<UIOperations>().UnregisterAll(this);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
}

Wallet& DailyGiftManager::wallet() { return RewardsHome::WalletOf(world(), wallet_); }

void DailyGiftManager::Start() {
    // While this entry is empty nothing below happens: no dot, no panel and no SetTime.
    if (W::Store(world()).GetString(PlayerPrefContext::INTRO_GAME).empty()) return;
    const bool waiting = rules_->OfferedDay(W::Now()) != 0;
    W::SetActive(world(), warning, waiting);
    // SetTime is called here only when the panel stays shut; otherwise CloseDailyGift calls it
    // once the player is done with the calendar.
    if (waiting && openAtStart) GetButtonOpen();
    else if (StarterPackManager::current) StarterPackManager::current->SetTime();
}

void DailyGiftManager::LoadDailyGift() {
    const int offered = rules_->OfferedDay(W::Now());
    // The streak shown: the days already collected in it, and today's when one is waiting.
    const int received = offered == 0 ? rules_->LastDay() : offered - 1;
    const bool gordon = rules_->GordonUnlocked();
    for (int day = 1; day <= DailyGiftRules::kDays; ++day) {
        const std::string tile = tilePrefix + std::to_string(day);
        const auto& t = rules_->tile(day);
        W::SetText(world(), tile + "/Day", W::Text(world(), "daily.day", {std::to_string(day)}));
        // With day 4 on offer, tiles 1 to 3 are ticked and 4 is marked as today. Once it is
        // collected the offer is 0 and LastDay is 4, so 1 to 4 are ticked and no tile is marked.
        W::SetActive(world(), tile + "/Tick", day <= received);
        W::SetActive(world(), tile + "/Today", day == offered);
        std::string amount;
        if (day == DailyGiftRules::kDays) amount = gordon ? W::Text(world(), "daily.gems") : W::Text(world(), "gift.gordon");
        else amount = std::to_string(t.coin > 0 ? t.coin : t.gem);
        W::SetText(world(), tile + "/Amount", amount);
        W::SetActive(world(), tile + "/IconCoin", day < DailyGiftRules::kDays && t.coin > 0);
        // On days 1 to 6 coins win over gems, so exactly one of the two icons shows. The last tile
        // ignores its coins and shows either the gems or Gordon.
        W::SetActive(world(), tile + "/IconGem", (day < DailyGiftRules::kDays && t.coin <= 0) || (day == DailyGiftRules::kDays && gordon));
        W::SetActive(world(), tile + "/IconGordon", day == DailyGiftRules::kDays && !gordon);
    }
}

void DailyGiftManager::GetButtonOpen() {
    W::SetActive(world(), dailyGift, true);
    W::SetInteractable(world(), buttonCollect, true);
    LoadDailyGift();
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Opened(this, [this] { CloseDailyGift(); });
    W::Report(world(), "Daily_Gift_Panel_ON");
}

void DailyGiftManager::GetButtonCollect() {
    // Switched off before paying, so the button stays dead while the panel waits to close;
    // GetButtonOpen switches it on again.
    W::SetInteractable(world(), buttonCollect, false);
    const int day = rules_->Collect(W::Now(), wallet());
    if (day == 0) {
        W::ToastText(world(), "gift.already_received");
        StartRoutine("Close", CloseAfter(1.0f));
        return;
    }
    // Redrawn after the payment, because the rules now answer from the stored day and time.
    LoadDailyGift();
    W::SetActive(world(), warning, false);
    StartRoutine("Close", CloseAfter(1.5f));
}

Routine DailyGiftManager::CloseAfter(float seconds) {
    co_await WaitRealSeconds(seconds);
    CloseDailyGift();
}

void DailyGiftManager::CloseDailyGift() {
    W::SetActive(world(), dailyGift, false);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    if (StarterPackManager::current) StarterPackManager::current->SetTime();
}

}  // namespace sv
