#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>

namespace sv {

// A calendar breakdown of a local time.
struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday
    bool operator==(const LocalDateTime&) const = default;
};

// The local clock and calendar. Time is counted in ticks (100 ns) since 0001-01-01 00:00:00 in
// the proleptic Gregorian calendar. The clock starts at the machine's local time, or at a given
// instant (--now), and advances with the engine's real time so runs are repeatable.
class Clock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    // 9999-12-31 23:59:59.9999999, the last instant the calendar (and the save format) can name.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    Clock();  // starts at the machine's current local time

    // Local time now, in ticks.
    std::int64_t NowLocalTicks() const;
    std::int64_t NowUtcTicks() const;
    LocalDateTime NowLocal() const;
    // The local-minus-UTC offset in seconds the clock uses.
    std::int64_t UtcOffsetSeconds() const { return offsetSeconds_; }

    // Starts the clock at this local instant ("2027-01-05T10:00:00").
    void StartAt(std::int64_t localTicks);
    void SetUtcOffsetSeconds(std::int64_t offset) { offsetSeconds_ = offset; }
    // Advances by real seconds; the app calls this once per frame. Negative or non-finite
    // amounts are ignored: the game's clock never runs backwards.
    void Advance(double realSeconds);

    // "YYYY-MM-DDTHH:MM:SS" (a space may replace the T; fractional seconds are optional);
    // nothing when the text is malformed or a field is out of range.
    static std::optional<std::int64_t> ParseIso(std::string_view text);
    // The same form; fractional seconds only when there are any. Ticks outside the calendar
    // are clamped to its ends.
    static std::string FormatIso(std::int64_t localTicks);
    // Calendar fields of ticks, clamped to the calendar's range like FormatIso.
    static LocalDateTime Breakdown(std::int64_t ticks);
    // Ticks of a calendar date and time; fields are not checked (ParseIso does that).
    static std::int64_t FromCalendar(int year, int month, int day, int hour, int minute, int second);
    static int DaysInMonth(int year, int month);

    // The clock the game reads; set by the app at start. Without one, a process-wide clock
    // started at the machine's local time (and never advanced) answers.
    static Clock& Active();
    static void SetActive(Clock* clock);

private:
    std::int64_t startLocalTicks_ = 0;
    std::int64_t offsetSeconds_ = 0;
    double elapsedSeconds_ = 0.0;
};

}  // namespace sv
