#include "core/DateTimeText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

#include "core/StoreAccess.h"
#include "platform/Clock.h"

namespace sv {
namespace {

constexpr std::uint64_t kLocalMarker = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcMarker = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = kUtcMarker - 1;

// Offsets beyond a day are not time zones; keeping them in range keeps the tick arithmetic far
// from overflow whatever a broken clock reports.
std::int64_t OffsetTicks(std::int64_t utcOffsetSeconds) {
    const std::int64_t limit = 86'400;
    return std::clamp(utcOffsetSeconds, -limit, limit) * DateTimeText::kTicksPerSecond;
}

bool InCalendar(std::int64_t ticks) { return ticks >= 0 && ticks <= DateTimeText::kMaxTicks; }

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string DateTimeText::Encode(std::int64_t localTicks, std::int64_t utcOffsetSeconds) {
    const std::int64_t local = std::clamp<std::int64_t>(localTicks, 0, kMaxTicks);
    const std::int64_t utc = std::clamp<std::int64_t>(local - OffsetTicks(utcOffsetSeconds), 0, kMaxTicks);
    // The marker is set on the unsigned pattern; reading it back as signed is a plain bit cast.
    const std::uint64_t bits = static_cast<std::uint64_t>(utc) | kLocalMarker;
    return std::to_string(std::bit_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> DateTimeText::Decode(std::string_view text, std::int64_t utcOffsetSeconds) {
    const std::string_view digits = Trim(text);
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;

    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (!InCalendar(ticks)) return std::nullopt;
    // A value without either marker was written as a plain local time and needs no conversion.
    const bool isUtcBased = (bits & (kLocalMarker | kUtcMarker)) != 0;
    const std::int64_t local = isUtcBased ? ticks + OffsetTicks(utcOffsetSeconds) : ticks;
    if (!InCalendar(local)) return std::nullopt;
    return local;
}

std::string DateTimeText::Encode(std::int64_t localTicks) {
    return Encode(localTicks, Clock::Active().UtcOffsetSeconds());
}

std::optional<std::int64_t> DateTimeText::Decode(std::string_view text) {
    return Decode(text, Clock::Active().UtcOffsetSeconds());
}

std::int64_t DateTimeText::NowLocalTicks() { return Clock::Active().NowLocalTicks(); }

std::string DateTimeText::Now() { return Encode(NowLocalTicks()); }

std::optional<std::int64_t> DateTimeText::ReadKey(std::string_view key) {
    return Decode(StoreAccess::GetString(key));
}

void DateTimeText::WriteKey(std::string_view key, std::int64_t localTicks) {
    StoreAccess::SetString(key, Encode(localTicks));
}

void DateTimeText::WriteNow(std::string_view key) { StoreAccess::SetString(key, Now()); }

}  // namespace sv
