#pragma once
#include <cstdint>
#include <optional>

#include "rewards/RewardCountdown.h"

namespace sv {

class PreferenceStore;

// The wheel's free and video spins: a free spin every 1200 s, at most 10 in a wheel day of 24 h
// from the day's first free spin, and a video spin whose wait grows by a minute with each one.
class LuckyWheelRules {
public:
    static constexpr double kFreeSeconds = 20 * 60;
    static constexpr int kMaxFreeSpins = 10;
    static constexpr int kGemPrice = 10;
    // The longest video wait the day can reach: base 60 s plus 60 s per spin, with a margin.
    static constexpr double kVideoSecondsCap = 60.0 + 60.0 * 64;

    explicit LuckyWheelRules(PreferenceStore& store);

    // The saved waits less the time away, and a new wheel day when 24 h have passed since its
    // first free spin (never when the clock is before it).
    void Start(std::int64_t now, std::optional<std::int64_t> leftAt);

    int countFreeSpin() const;
    int countVideoSpin() const;
    bool FreeSpinReady(std::int64_t now) const;
    bool FreeSpinsUsedUp() const { return countFreeSpin() >= kMaxFreeSpins; }
    bool VideoSpinReady(std::int64_t now) const { return !video_.Waiting(now); }
    double FreeSecondsLeft(std::int64_t now) const { return free_.SecondsLeft(now); }
    double VideoSecondsLeft(std::int64_t now) const { return video_.SecondsLeft(now); }

    // A free spin is spent: counted (the day starts with the first), the wait begins, all in
    // one commit. False when none is due.
    bool UseFreeSpin(std::int64_t now);
    // A video spin is spent: the next wait is 60 + 60 (n + 1) s for the day's n-th.
    bool UseVideoSpin(std::int64_t now);
    static double VideoWaitAfter(int spinsBefore) { return 60.0 + 60.0 * (spinsBefore + 1); }

    void Save(std::int64_t now) const;

    static constexpr const char* kFirstTimeFreeSpin = "FirstTimeFreeSpin";
    static constexpr const char* kNumberFreeSpin = "NumberFreeSpin";
    static constexpr const char* kNumberVideoAdsToSpin = "NumberVideoAdsToSpin";

private:
    PreferenceStore& store_;
    RewardCountdown free_;
    RewardCountdown video_;
};

}  // namespace sv
