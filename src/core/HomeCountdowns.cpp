/*
 * Keeps a list of borrowed countdown pointers, saves their seconds with one time stamp, and works
 * out what is left of a wait from such a pair. It never deletes a countdown, so each must be
 * removed before it is destroyed.
 */
#include "core/HomeCountdowns.h"

#include <algorithm>

#include "core/DateTimeText.h"
#include "core/PlayerPrefContext.h"
#include "platform/PreferenceStore.h"

namespace sv {

void HomeCountdowns::Add(Countdown* countdown) {
    // Null and repeated registrations are ignored, so adding twice still needs only one Remove.
    if (countdown && std::find(countdowns_.begin(), countdowns_.end(), countdown) == countdowns_.end()) {
        countdowns_.push_back(countdown);
    }
}

void HomeCountdowns::Remove(Countdown* countdown) { std::erase(countdowns_, countdown); }

void HomeCountdowns::SaveAll(PreferenceStore& store, std::int64_t nowLocalTicks) const {
    PreferenceStore::Transaction together(store);
    for (const Countdown* c : countdowns_) store.SetFloat(c->SecondsKey(), std::max(0.0f, c->SecondsLeft()));
    store.SetString(PlayerPrefContext::LAST_TIME_IN_SCENE_HOME, DateTimeText::Encode(nowLocalTicks));
}

float HomeCountdowns::Remaining(float savedSeconds, float fullSeconds, std::optional<std::int64_t> leftAtTicks,
                                std::int64_t nowLocalTicks) {
    double away = 0.0;
    if (leftAtTicks && nowLocalTicks > *leftAtTicks) {
        away = static_cast<double>(nowLocalTicks - *leftAtTicks) / static_cast<double>(DateTimeText::kTicksPerSecond);
    }
    // The cap comes before the subtraction: 100 saved of a full 60, with 20 away, leaves 40, not
    // 60.
    const double left = std::min(static_cast<double>(savedSeconds), static_cast<double>(fullSeconds)) - away;
    return static_cast<float>(std::clamp(left, 0.0, static_cast<double>(std::max(0.0f, fullSeconds))));
}

}  // namespace sv
