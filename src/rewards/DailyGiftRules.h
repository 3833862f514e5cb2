#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace sv {

class PreferenceStore;
class Wallet;

// The seven-day login gift: one collection per calendar day from 04:00; the streak advances
// only when a gift is collected, runs 1..7 and wraps, and a gap of two calendar days or more
// starts it again at day 1. Day 7 unlocks Gordon the first time and pays its gems afterwards.
class DailyGiftRules {
public:
    static constexpr int kHourGift = 4;
    static constexpr int kDays = 7;

    struct Tile {
        int coin = 0;
        int gem = 0;
    };

    DailyGiftRules(PreferenceStore& store, std::array<Tile, kDays> tiles);

    // When the last gift was collected; nothing before the first collection (or for the
    // placeholder old saves hold, within a day of the calendar's start).
    std::optional<std::int64_t> LastCollected() const;
    // The streak day of the last collection, 0 before the first.
    int LastDay() const;
    // The day on offer now, or 0 when today's gift is taken or it is not 04:00 yet.
    int OfferedDay(std::int64_t now) const;
    // Collects the day on offer: streak day, collection time and payment in one commit.
    // Answers the day collected, 0 when nothing was due.
    int Collect(std::int64_t now, Wallet& wallet);
    bool GordonUnlocked() const;
    const Tile& tile(int day) const { return tiles_[static_cast<std::size_t>(day - 1)]; }

private:
    PreferenceStore& store_;
    std::array<Tile, kDays> tiles_;
};

}  // namespace sv
