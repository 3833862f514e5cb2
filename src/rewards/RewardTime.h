#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace sv {

// The time rules every reward that waits shares, so a clock set back or forward, a new time
// zone or a month or year end can neither repeat a reward nor lose one. All instants are local
// ticks as DateTimeText reads them; intervals between two of them are real time, because both
// were converted with the same offset.
class RewardTime {
public:
    RewardTime() = delete;

    struct Date {
        int year = 1, month = 1, day = 1;
        auto operator<=>(const Date&) const = default;
    };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    static Date DateOf(std::int64_t localTicks);
    static int HourOf(std::int64_t localTicks);
    // Calendar days from `from` to `to` (negative when `to` is earlier).
    static std::int64_t DaysBetween(Date from, Date to);

    // A calendar-day reward offered from `fromHour` o'clock: due when today is a later date than
    // the stored one and the hour has come. Nothing stored means due.
    static bool NewCalendarDay(std::optional<std::int64_t> stored, std::int64_t now, int fromHour);

    // A countdown kept as seconds left and the instant they were taken: the wait left now,
    // never longer than it was nor than `fullSeconds`. Without a stamp no time is known to
    // have passed.
    static double SecondsLeft(double savedSeconds, double fullSeconds, std::optional<std::int64_t> stamp,
                              std::int64_t now);

    // A rolling window (a day of free spins) started at `stamp`: over once `length` has passed.
    // A clock before the stamp leaves the window running.
    static bool WindowOver(std::optional<std::int64_t> stamp, std::int64_t now, std::int64_t lengthTicks);

    // Whole days since `start`, never below 0 (a product period's display).
    static std::int64_t DaysSince(std::int64_t start, std::int64_t now);

    // "10:05" for 605 s, "0:59" for 59 s.
    static std::string MinutesClock(double seconds);
    // "3:02:05" (hours wrap at a day, as the share clock shows them).
    static std::string HoursClock(double seconds);
    // "2d 05h 07m".
    static std::string DaysClock(double seconds);
};

}  // namespace sv
