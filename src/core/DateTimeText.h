#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// A point in time as the preference store keeps it: the decimal text of a signed 64-bit value
// whose bits 0..61 count 100 ns ticks since 0001-01-01 00:00 UTC and whose bit 63 marks the
// value as a local time. The marker makes the number negative, so the text normally starts with
// a minus sign. All game date logic works on local ticks; this class converts at the edge.
class DateTimeText {
public:
    DateTimeText() = delete;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last instant the calendar of the save format knows.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // The text for a local instant, given the local-minus-UTC offset in seconds. An instant
    // outside the calendar is clamped to its ends rather than written as a value no reader takes.
    static std::string Encode(std::int64_t localTicks, std::int64_t utcOffsetSeconds);
    // The local ticks a text stands for, or nothing when the text is empty, not a number, or
    // outside the calendar: an unreadable date counts as absent, and the owning feature applies
    // its rule for a missing date.
    static std::optional<std::int64_t> Decode(std::string_view text, std::int64_t utcOffsetSeconds);

    // The same against the active clock's offset.
    static std::string Encode(std::int64_t localTicks);
    static std::optional<std::int64_t> Decode(std::string_view text);

    // The active clock's current local time, as text.
    static std::string Now();
    static std::int64_t NowLocalTicks();

    // Reading and writing a date-time key of the active preference store.
    static std::optional<std::int64_t> ReadKey(std::string_view key);
    static void WriteKey(std::string_view key, std::int64_t localTicks);
    static void WriteNow(std::string_view key);
};

}  // namespace sv
