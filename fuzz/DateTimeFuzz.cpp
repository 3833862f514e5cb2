// Date-time texts: the signed 64-bit decimal texts the preference store keeps for points in
// time (quit time, gift and offer clocks), and the ISO form the --now flag takes.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/DateTimeText.h"
#include "platform/Clock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    const std::string_view text = fuzz::AsText(data, size);

    // The same text against a few time zones, a broken clock's offset among them.
    std::int64_t offsets[] = {0, 7 * 3600, -(9 * 3600 + 1800), 14 * 3600, -12 * 3600, 0};
    if (size >= 8) std::memcpy(&offsets[5], data, 8);
    for (std::int64_t offset : offsets) {
        const auto local = DateTimeText::Decode(text, offset);
        if (local && (*local < 0 || *local > DateTimeText::kMaxTicks)) fuzz::Broken("decoded a date outside the calendar");
    }

    // Any instant the game writes must read back as a date, never as "absent".
    std::int64_t ticks = 0;
    if (size >= 16) std::memcpy(&ticks, data + 8, 8);
    for (std::int64_t offset : offsets) {
        const std::string written = DateTimeText::Encode(ticks, offset);
        const auto back = DateTimeText::Decode(written, offset);
        if (!back) fuzz::Broken("a written date does not read back: " + written);
        const std::int64_t clamped = std::clamp<std::int64_t>(ticks, 0, DateTimeText::kMaxTicks);
        // Without clamping at the calendar's ends the instant comes back exactly.
        const std::int64_t zone = std::clamp<std::int64_t>(offset, -86'400, 86'400) * DateTimeText::kTicksPerSecond;
        if (clamped - zone >= 0 && clamped - zone <= DateTimeText::kMaxTicks && *back != clamped) {
            fuzz::Broken("a written date reads back as another instant: " + written);
        }
    }

    // The ISO form: what parses formats back to the same instant.
    if (const auto iso = Clock::ParseIso(text)) {
        const std::string formatted = Clock::FormatIso(*iso);
        const auto again = Clock::ParseIso(formatted);
        if (!again || *again != *iso) fuzz::Broken("an ISO time does not survive formatting: " + formatted);
        (void)Clock::Breakdown(*iso);
    }
    (void)Clock::Breakdown(ticks);
    (void)Clock::FormatIso(ticks);
    return 0;
}
