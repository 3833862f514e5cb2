/*
 * Decides from three stored keys whether an offer is bought, open or resting, and starts a new
 * window when one is due. The bought flag is tested first, so a bought offer never writes a new
 * window.
 */
#include "rewards/StarterWindow.h"

#include <algorithm>

#include "core/DateTimeText.h"
#include "core/StarterPackContext.h"
#include "platform/PreferenceStore.h"
#include "rewards/RewardTime.h"

namespace sv {

using S = StarterPackContext;

StarterWindow::StarterWindow(int days, std::string startKey, std::string endKey, std::string boughtKey)
    : days_(days), startKey_(std::move(startKey)), endKey_(std::move(endKey)), boughtKey_(std::move(boughtKey)) {}

StarterWindow StarterWindow::Pack() { return StarterWindow(7, S::stringloadScene, S::stringendDateStarter, S::StarterCoinPack); }
StarterWindow StarterWindow::Offer() {
    return StarterWindow(30, S::stringloadstartoffScene, S::stringendDateStarterOffer, S::stringStarterOffer);
}

StarterWindow::Answer StarterWindow::SetTime(PreferenceStore& store, std::int64_t now) const {
    if (store.GetInt(boughtKey_) == 1) return {State::Bought, false, 0.0};
    const std::int64_t length = days_ * RewardTime::kTicksPerDay;
    auto end = store.GetInt(startKey_) == 1 ? DateTimeText::Decode(store.GetString(endKey_)) : std::nullopt;
    bool renewed = false;
    // With an end at noon on the 10th the offer rests until noon on the 11th, when this test first
    // holds.
    if (!end || now - *end >= RewardTime::kTicksPerDay) {
        // The first window, an unreadable end, or a day of rest after the last one is over.
        end = (now / RewardTime::kTicksPerSecond) * RewardTime::kTicksPerSecond + length;
        // The two values count only as a pair: an end without the flag is ignored, and a flag
        // without a readable end starts a new window.
        PreferenceStore::Transaction together(store);
        store.SetInt(startKey_, 1);
        store.SetString(endKey_, DateTimeText::Encode(*end));
        renewed = true;
    }
    if (now >= *end) return {State::Resting, false, 0.0};
    // The cap matters when the clock is set back: with 10 days to the stored end, a 7-day window
    // still reports 7.
    const double left = static_cast<double>(std::min(*end - now, length)) / RewardTime::kTicksPerSecond;
    return {State::Open, renewed, left};
}

}  // namespace sv
