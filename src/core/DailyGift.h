#pragma once
#include <string>

namespace sv {

// Key names of the seven-day daily gift and the in-memory mirrors of its calendar.
class DailyGift {
public:
    DailyGift() = delete;

    static inline const std::string stringDayReceived = "stringDayReceived";
    static inline const std::string stringDayEnd = "stringDayEnd";
    static inline const std::string stringStReceived = "stringStReceived";

    // The streak day 1..7 of the gift offered or last collected.
    static inline int numberDayReceived = 0;
    // 1 once the calendar has started.
    static inline int stReceived = 0;
};

}  // namespace sv
