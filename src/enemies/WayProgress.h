#pragma once
#include <string_view>

namespace sv {

// The running way (the way controller, StateControl) as a dying enemy reports to it. Without one
// a death counts toward nothing.
class WayProgress {
public:
    static constexpr std::string_view kServiceName = "way controller";
    virtual ~WayProgress() = default;

    // One counted death for the running way.
    virtual void CheckEndWay() {}
};

}  // namespace sv
