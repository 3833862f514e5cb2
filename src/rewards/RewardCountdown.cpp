/*
 * Turns a saved number of seconds into an end instant and back. Load and Start both set that
 * instant, and SecondsLeft and Save derive the remainder from it, so nothing has to tick in
 * between.
 */
#include "rewards/RewardCountdown.h"

#include <algorithm>
#include <cmath>

#include "core/DateTimeText.h"
#include "platform/PreferenceStore.h"
#include "rewards/RewardTime.h"

namespace sv {

RewardCountdown::RewardCountdown(std::string secondsKey, double fullSeconds)
    : secondsKey_(std::move(secondsKey)), full_(fullSeconds) {}

void RewardCountdown::Load(const PreferenceStore& store, std::int64_t now, std::optional<std::int64_t> fallbackStamp) {
    auto stamp = DateTimeText::Decode(store.GetString(stampKey()));
    if (!stamp) stamp = fallbackStamp;
    const double left = RewardTime::SecondsLeft(store.GetFloat(secondsKey_, 0.0f), full_, stamp, now);
    // The wait is anchored again at now: 900 s saved 300 s ago gives an end 600 s ahead.
    Start(now, left);
}

void RewardCountdown::Start(std::int64_t now, double seconds) {
    if (!std::isfinite(seconds)) seconds = full_;
    seconds = std::clamp(seconds, 0.0, full_);
    // An end of 0 means no wait; otherwise a part of a tick is rounded up.
    endTicks_ = seconds <= 0.0 ? 0 : now + static_cast<std::int64_t>(std::ceil(seconds * RewardTime::kTicksPerSecond));
}

double RewardCountdown::SecondsLeft(std::int64_t now) const {
    if (endTicks_ <= now) return 0.0;
    // The limit holds even if now is earlier than the start.
    return std::min(full_, static_cast<double>(endTicks_ - now) / static_cast<double>(RewardTime::kTicksPerSecond));
}

void RewardCountdown::Save(PreferenceStore& store, std::int64_t now) const {
    PreferenceStore::Transaction together(store);
    store.SetFloat(secondsKey_, static_cast<float>(SecondsLeft(now)));
    store.SetString(stampKey(), DateTimeText::Encode(now));
}

}  // namespace sv
