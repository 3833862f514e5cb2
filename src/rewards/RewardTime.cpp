/*
 * Does the date and duration arithmetic behind the rewards and formats seconds as text. Nothing
 * here keeps state or reads the current time: callers pass now and the stored stamps as ticks. A
 * stamp later than now never counts as elapsed time.
 */
#include "rewards/RewardTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Clock.h"

namespace sv {

RewardTime::Date RewardTime::DateOf(std::int64_t localTicks) {
    const LocalDateTime t = Clock::Breakdown(localTicks);
    return {t.year, t.month, t.day};
}

int RewardTime::HourOf(std::int64_t localTicks) { return Clock::Breakdown(localTicks).hour; }

std::int64_t RewardTime::DaysBetween(Date from, Date to) {
    // Both dates are taken at midnight, so the division gives whole day numbers and the hour plays
    // no part.
    const std::int64_t a = Clock::FromCalendar(from.year, from.month, from.day, 0, 0, 0) / kTicksPerDay;
    const std::int64_t b = Clock::FromCalendar(to.year, to.month, to.day, 0, 0, 0) / kTicksPerDay;
    return b - a;
}

bool RewardTime::NewCalendarDay(std::optional<std::int64_t> stored, std::int64_t now, int fromHour) {
    if (!stored) return true;
    // Both conditions must hold: with fromHour 5, a new date at 03:00 is not yet a new day,
    // however old the stamp is.
    return DateOf(now) > DateOf(*stored) && HourOf(now) >= fromHour;
}

double RewardTime::SecondsLeft(double savedSeconds, double fullSeconds, std::optional<std::int64_t> stamp,
                               std::int64_t now) {
    // An unreadable saved value counts as a full wait. A missing or future stamp takes nothing
    // off.
    if (!std::isfinite(savedSeconds)) savedSeconds = fullSeconds;
    double away = 0.0;
    if (stamp && now > *stamp) away = static_cast<double>(now - *stamp) / static_cast<double>(kTicksPerSecond);
    return std::clamp(savedSeconds - away, 0.0, std::max(0.0, fullSeconds));
}

bool RewardTime::WindowOver(std::optional<std::int64_t> stamp, std::int64_t now, std::int64_t lengthTicks) {
    if (!stamp) return true;
    if (now < *stamp) return false;
    return now - *stamp >= lengthTicks;
}

std::int64_t RewardTime::DaysSince(std::int64_t start, std::int64_t now) {
    // Whole periods of 24 h, not calendar dates: 47 h gives 1.
    return std::max<std::int64_t>(0, (now - start) / kTicksPerDay);
}

namespace {
long long Whole(double seconds) { return static_cast<long long>(std::max(0.0, std::floor(seconds))); }
}  // namespace

// Minutes are not wrapped into hours, so 3900 s reads "65:00".
std::string RewardTime::MinutesClock(double seconds) {
    const long long s = Whole(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

std::string RewardTime::HoursClock(double seconds) {
    const long long s = Whole(seconds);
    char text[32];
    // Hours wrap at 24, so 90000 s reads "1:00:00".
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return text;
}

std::string RewardTime::DaysClock(double seconds) {
    const long long s = Whole(seconds);
    char text[40];
    // Leftover seconds are dropped: 93784 s reads "1d 02h 03m".
    std::snprintf(text, sizeof text, "%lldd %02lldh %02lldm", s / 86400, (s / 3600) % 24, (s / 60) % 60);
    return text;
}

}  // namespace sv
