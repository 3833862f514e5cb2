/*
 * Works out the streak day from two stored values, the time of the last collection and the day it
 * paid. OfferedDay is the single decision point: Collect asks it again instead of taking a day
 * from the caller, so a second call on the same gift day pays nothing.
 */
#include "rewards/DailyGiftRules.h"

#include <algorithm>

#include "core/DailyGift.h"
#include "core/DateTimeText.h"
#include "core/PlayerPrefContext.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"
#include "rewards/RewardTime.h"

namespace sv {

DailyGiftRules::DailyGiftRules(PreferenceStore& store, std::array<Tile, kDays> tiles)
    : store_(store), tiles_(tiles) {}

std::optional<std::int64_t> DailyGiftRules::LastCollected() const {
    auto last = DateTimeText::Decode(store_.GetString(DailyGift::stringDayEnd));
    if (last && *last < RewardTime::kTicksPerDay) return std::nullopt;
    return last;
}

int DailyGiftRules::LastDay() const {
    if (!LastCollected()) return 0;
    // A stored day outside 0..7 is pulled back into the range the streak arithmetic expects.
    return std::clamp(store_.GetInt(DailyGift::stringDayReceived), 0, kDays);
}

int DailyGiftRules::OfferedDay(std::int64_t now) const {
    const auto last = LastCollected();
    if (!last) return 1;
    if (!RewardTime::NewCalendarDay(last, now, kHourGift)) return 0;
    const auto gap = RewardTime::DaysBetween(RewardTime::DateOf(*last), RewardTime::DateOf(now));
    // Collected on the 10th and asked on the 12th, the gap is 2 and the streak restarts.
    if (gap >= 2) return 1;
    // After day 3 comes 3 % 7 + 1 = 4; after day 7 comes 0 + 1 = 1.
    return LastDay() % kDays + 1;
}

bool DailyGiftRules::GordonUnlocked() const {
    return store_.GetInt(PlayerPrefContext::CHAR_GORDON_UNLOCK) == PlayerPrefContext::CHARACTER_UNLOCKED;
}

int DailyGiftRules::Collect(std::int64_t now, Wallet& wallet) {
    const int day = OfferedDay(now);
    if (day == 0) return 0;
    const Tile& t = tile(day);
    PreferenceStore::Transaction together(store_);
    DailyGift::numberDayReceived = day;
    DailyGift::stReceived = 1;
    store_.SetInt(DailyGift::stringDayReceived, day);
    store_.SetString(DailyGift::stringDayEnd, DateTimeText::Encode(now));
    store_.SetInt(DailyGift::stringStReceived, 1);
    // The first day 7 gives the unlock instead of the tile's coins and gems, not on top of them.
    if (day == kDays && !GordonUnlocked()) {
        store_.SetInt(PlayerPrefContext::CHAR_GORDON_UNLOCK, PlayerPrefContext::CHARACTER_UNLOCKED);
    } else {
        if (t.coin > 0) wallet.AddCoinOutGame(t.coin);
        if (t.gem > 0) wallet.AddGemOutGame(t.gem);
    }
    return day;
}

}  // namespace sv
