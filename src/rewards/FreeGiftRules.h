#pragma once
#include <cstdint>
#include <optional>

#include "rewards/RewardCountdown.h"

namespace sv {

class PreferenceStore;
class Wallet;

// The free video gift: one every 300 s, at most 10 in a gift day of 24 h from the day's first
// gift; each is 2000 coins (a draw below 60 of 0..99) or 50 gems.
class FreeGiftRules {
public:
    static constexpr double kWaitSeconds = 5 * 60;
    static constexpr int kMaxGifts = 10;
    static constexpr int kCoins = 2000;
    static constexpr int kGems = 50;
    static constexpr int kCoinChance = 60;

    struct Gift {
        bool coins = true;
        int amount = kCoins;
    };

    explicit FreeGiftRules(PreferenceStore& store);

    void Start(std::int64_t now, std::optional<std::int64_t> leftAt);
    int count() const;
    bool UsedUp() const { return count() >= kMaxGifts; }
    bool Ready(std::int64_t now) const { return !UsedUp() && !wait_.Waiting(now); }
    double SecondsLeft(std::int64_t now) const { return wait_.SecondsLeft(now); }

    static Gift Draw(int r) { return r < kCoinChance ? Gift{true, kCoins} : Gift{false, kGems}; }
    // The watched video's gift: counted, paid and the next wait begun in one commit. False
    // (nothing paid) when no gift is due.
    bool Collect(std::int64_t now, const Gift& gift, Wallet& wallet);
    void Save(std::int64_t now) const { wait_.Save(store_, now); }

private:
    PreferenceStore& store_;
    RewardCountdown wait_;
};

}  // namespace sv
