/*
 * Counts the video gifts of a gift day and runs the wait between them, keeping both in the store.
 * Start must load the wait before Ready is asked, and Collect moves everything on in one
 * transaction.
 */
#include "rewards/FreeGiftRules.h"

#include <algorithm>

#include "core/DateTimeText.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"
#include "rewards/RewardTime.h"

namespace sv {

namespace {
constexpr const char* kFirstTime = "FirstTimeFreeGiff";
constexpr const char* kNumber = "NumberFreeGiff";
}  // namespace

FreeGiftRules::FreeGiftRules(PreferenceStore& store) : store_(store), wait_("SaveCurrentSecond", kWaitSeconds) {}

void FreeGiftRules::Start(std::int64_t now, std::optional<std::int64_t> leftAt) {
    wait_.Load(store_, now, leftAt);
    const auto dayStart = DateTimeText::Decode(store_.GetString(kFirstTime));
    if (!dayStart) store_.SetString(kFirstTime, DateTimeText::Encode(now));
    else if (RewardTime::WindowOver(dayStart, now, RewardTime::kTicksPerDay)) store_.SetInt(kNumber, 0);
}

int FreeGiftRules::count() const { return std::max(0, store_.GetInt(kNumber)); }

bool FreeGiftRules::Collect(std::int64_t now, const Gift& gift, Wallet& wallet) {
    if (!Ready(now)) return false;
    const int n = count() + 1;
    PreferenceStore::Transaction together(store_);
    if (n == 1) store_.SetString(kFirstTime, DateTimeText::Encode(now));
    store_.SetInt(kNumber, n);
    if (gift.coins) wallet.AddCoinOutGame(gift.amount);
    else wallet.AddGemOutGame(gift.amount);
    // After gift 9 another wait starts; gift 10 stops it, since the daily limit now blocks further
    // gifts.
    if (n < kMaxGifts) wait_.Start(now);
    else wait_.Stop();
    wait_.Save(store_, now);
    return true;
}

}  // namespace sv
