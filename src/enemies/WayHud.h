#pragma once
#include <string_view>

namespace sv {

// The HUD's way arrow, side warnings and exit marker, as the way controller, the markers and the
// spawners drive them. The level's HUD registers itself; a level without one writes one log line
// per call, so it still plays and a script can follow it.
class WayHud {
public:
    static constexpr std::string_view kServiceName = "way HUD";
    virtual ~WayHud() = default;

    // Direction of the way arrow: Right 0, RightUp 1, RightDown 2, Left 3, LeftUp 4, LeftDown 5.
    virtual void ActiveObjGo(int direction);
    virtual void DeactiveObjGo();
    virtual void ActiveWarningLeft();
    virtual void ActiveWarningRight();
    virtual void ActiveDoorMissionComplete();
};

}  // namespace sv
