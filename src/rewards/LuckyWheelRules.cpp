/*
 * Spends the wheel's spins by writing the day's counts and restarting the matching countdown in
 * one store transaction. Start has to run first, since the countdowns hold no wait until it loads
 * them, while the counts are read from the store on each call. Each spend checks readiness itself,
 * so a call made too early returns false and changes nothing.
 */
#include "rewards/LuckyWheelRules.h"

#include <algorithm>

#include "core/DateTimeText.h"
#include "platform/PreferenceStore.h"
#include "rewards/RewardTime.h"

namespace sv {

LuckyWheelRules::LuckyWheelRules(PreferenceStore& store)
    : store_(store), free_("SaveCurrentSecondToFreeSpin", kFreeSeconds),
      video_("SaveCurrentSecondVideoAdsToFreeSpin", kVideoSecondsCap) {}

void LuckyWheelRules::Start(std::int64_t now, std::optional<std::int64_t> leftAt) {
    free_.Load(store_, now, leftAt);
    video_.Load(store_, now, leftAt);
    const auto dayStart = DateTimeText::Decode(store_.GetString(kFirstTimeFreeSpin));
    if (!dayStart) {
        store_.SetString(kFirstTimeFreeSpin, DateTimeText::Encode(now));
    } else if (RewardTime::WindowOver(dayStart, now, RewardTime::kTicksPerDay)) {
        // Only the counts go back to 0 here; the day's stamp moves later, when UseFreeSpin counts
        // the first free spin.
        PreferenceStore::Transaction together(store_);
        store_.SetInt(kNumberFreeSpin, 0);
        store_.SetInt(kNumberVideoAdsToSpin, 0);
    }
}

int LuckyWheelRules::countFreeSpin() const { return std::max(0, store_.GetInt(kNumberFreeSpin)); }
int LuckyWheelRules::countVideoSpin() const { return std::max(0, store_.GetInt(kNumberVideoAdsToSpin)); }

bool LuckyWheelRules::FreeSpinReady(std::int64_t now) const { return !FreeSpinsUsedUp() && !free_.Waiting(now); }

bool LuckyWheelRules::UseFreeSpin(std::int64_t now) {
    if (!FreeSpinReady(now)) return false;
    const int count = countFreeSpin() + 1;
    PreferenceStore::Transaction together(store_);
    if (count == 1) store_.SetString(kFirstTimeFreeSpin, DateTimeText::Encode(now));
    store_.SetInt(kNumberFreeSpin, count);
    // The tenth spin needs no wait, because the count alone now keeps FreeSpinReady false.
    if (count >= kMaxFreeSpins) free_.Stop();
    else free_.Start(now);
    Save(now);
    return true;
}

bool LuckyWheelRules::UseVideoSpin(std::int64_t now) {
    if (!VideoSpinReady(now)) return false;
    const int n = countVideoSpin();
    PreferenceStore::Transaction together(store_);
    // n is the count before this spin: 0 gives 120 s, 1 gives 180 s. The countdown cuts longer
    // waits to its cap of 3900 s, reached at n = 63.
    video_.Start(now, VideoWaitAfter(n));
    store_.SetInt(kNumberVideoAdsToSpin, n + 1);
    Save(now);
    return true;
}

void LuckyWheelRules::Save(std::int64_t now) const {
    PreferenceStore::Transaction together(store_);
    free_.Save(store_, now);
    video_.Save(store_, now);
}

}  // namespace sv
