#pragma once
#include <string_view>

namespace sv {

// Where the screen ends on either side, as the markers pinned just beyond its edges say. A
// knock-back needs both; without them it does not push.
class ScreenEdges {
public:
    static constexpr std::string_view kServiceName = "screen edge markers";
    virtual ~ScreenEdges() = default;

    // The x of the left and right edge markers; false when either is unknown.
    virtual bool EdgesX(float& /*left*/, float& /*right*/) const { return false; }
};

}  // namespace sv
