/*
 * Keeps time as a starting local instant plus the real seconds added since, and converts ticks to
 * and from calendar fields and ISO text. Advance only grows the seconds; the Now methods work the
 * current instant out from the sum at each call, and UTC is that local time less a stored offset.
 * Parsing and formatting meet in the same tick count, through a pair of day-number helpers that
 * are inverses of each other.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace sv {
namespace {

// Day 0 of the tick count (0001-01-01) is 719162 days before the Unix epoch.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;
constexpr std::int64_t kUnixEpochTicks = kDaysToUnixEpoch * Clock::kTicksPerDay;

// Not owned: a clock set here must outlive its use, because Active hands out a reference to it.
Clock* g_active = nullptr;

// Days from 1970-01-01 to a proleptic Gregorian date; months are taken modulo 12 into the year.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Normalise the month first so callers may step months past either end of a year.
    y += (m - 1 >= 0 ? (m - 1) / 12 : (m - 12) / 12);
    // Wraps into 1..12 to match the year step above: month 14 becomes February of the next year,
    // month 0 December of the one before.
    m = ((m - 1) % 12 + 12) % 12 + 1;
    // January and February count with the previous year, so years start in March and a leap day
    // falls at the very end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // From March, every five months span 153 days: April 1 gives (153 * 1 + 2) / 5 + 0 = 31, the
    // days of March.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // Takes out the leap days before dividing. Day 1460, the first leap day of the era, gives
    // (1460 - 1) / 365 = 3 and so stays in year 3 instead of opening year 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the 153-day formula, with 0 for March: day 31 gives 157 / 153 = 1, April, and the
    // next line makes it the 1st.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Reads exactly `count` digits at `pos`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Position and output change only once all the digits have been read.
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

Clock::Clock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Seconds east of UTC, daylight saving included, as they stand now; a later change of the
    // machine's zone does not reach this clock.
    offsetSeconds_ = local.tm_gmtoff;
    const std::int64_t utc = kUnixEpochTicks + static_cast<std::int64_t>(now.tv_sec) * kTicksPerSecond +
                             static_cast<std::int64_t>(now.tv_nsec) / 100;
    startLocalTicks_ = utc + offsetSeconds_ * kTicksPerSecond;
}

std::int64_t Clock::NowLocalTicks() const {
    // The sum stays in seconds and is rounded to ticks only here, so rounding errors do not pile
    // up from frame to frame.
    return startLocalTicks_ + static_cast<std::int64_t>(std::llround(elapsedSeconds_ * kTicksPerSecond));
}

// A new offset therefore moves UTC and leaves local time alone.
std::int64_t Clock::NowUtcTicks() const { return NowLocalTicks() - offsetSeconds_ * kTicksPerSecond; }

LocalDateTime Clock::NowLocal() const { return Breakdown(NowLocalTicks()); }

void Clock::StartAt(std::int64_t localTicks) {
    startLocalTicks_ = localTicks;
    elapsedSeconds_ = 0.0;
}

void Clock::Advance(double realSeconds) {
    // One NaN or infinity added to the sum would spoil each later reading.
    if (!std::isfinite(realSeconds) || realSeconds <= 0.0) return;
    elapsedSeconds_ += realSeconds;
}

std::optional<std::int64_t> Clock::ParseIso(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day)) {
        return std::nullopt;
    }
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    // Ticks hold seven decimals; further digits are accepted and dropped.
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const std::size_t first = pos;
        std::int64_t scale = kTicksPerSecond / 10;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            fraction += (text[pos] - '0') * scale;
            // Reaches 0 after seven digits, which is what drops the rest. For ".25" the sum is 2 *
            // 1,000,000 + 5 * 100,000 = 2,500,000 ticks.
            scale /= 10;
            ++pos;
        }
        if (pos == first) return std::nullopt;
    }
    // Trailing text is refused, a zone suffix such as "Z" included.
    if (pos != text.size()) return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    return FromCalendar(year, month, day, hour, minute, second) + fraction;
}

std::string Clock::FormatIso(std::int64_t localTicks) {
    const std::int64_t ticks = std::clamp<std::int64_t>(localTicks, 0, kMaxTicks);
    const LocalDateTime t = Breakdown(ticks);
    char text[48];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                          t.minute, t.second);
    std::int64_t fraction = ticks % kTicksPerSecond;
    if (fraction != 0) {
        // The width shrinks with each zero removed, and padding to it keeps the leading zeros:
        // 50,000 ticks become 5 with three digits, ".005".
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        std::snprintf(text + n, sizeof text - n, ".%0*lld", digits, static_cast<long long>(fraction));
    }
    return text;
}

LocalDateTime Clock::Breakdown(std::int64_t ticks) {
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    const std::int64_t days = ticks / kTicksPerDay;
    const std::int64_t inDay = ticks % kTicksPerDay;
    LocalDateTime t;
    CivilFromDays(days - kDaysToUnixEpoch, t.year, t.month, t.day);
    const std::int64_t seconds = inDay / kTicksPerSecond;
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    t.millisecond = static_cast<int>(inDay % kTicksPerSecond / 10'000);
    // 0001-01-01 was a Monday.
    t.dayOfWeek = static_cast<int>((days + 1) % 7);
    return t;
}

// Parts out of range carry over instead of failing: month 13 is January of the next year, and day
// 0 the last day of the month before.
std::int64_t Clock::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysToUnixEpoch;
    return days * kTicksPerDay +
           (static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second) *
               kTicksPerSecond;
}

int Clock::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

Clock& Clock::Active() {
    if (g_active) return *g_active;
    // Built on the first call that finds no active clock, so its start is the time of that call;
    // SetActive(nullptr) leads back to it.
    static Clock process;
    return process;
}

void Clock::SetActive(Clock* clock) { g_active = clock; }

}  // namespace sv
