#pragma once
#include <string_view>

namespace sv {

// What the home screen asks of the reward panels: the back key closes the one that is open
// before it does anything of its own. Absent, nothing is open.
class RewardPanels {
public:
    static constexpr std::string_view kServiceName = "reward panels";
    virtual ~RewardPanels() = default;

    // Closes the reward panel on top; false when none is open.
    virtual bool CloseOpenPanel() { return false; }
};

}  // namespace sv
