#pragma once
#include <functional>

namespace sv {

// The level's calls into the HUD's way arrow, side warnings and exit marker, named after the
// HUD operations they stand for. A plugged hook is called first (tests listen here); without
// one the level's UIGameScreenManager answers, and a level without a HUD writes one log line
// per call, so it still plays and a script can follow it.
class HudHooks {
public:
    HudHooks() = delete;

    // Direction of the way arrow: Right 0, RightUp 1, RightDown 2, Left 3, LeftUp 4, LeftDown 5.
    static inline std::function<void(int direction)> activeObjGo;
    static inline std::function<void()> deactiveObjGo;
    static inline std::function<void()> activeWarningLeft;
    static inline std::function<void()> activeWarningRight;
    static inline std::function<void()> activeDoorMissionComplete;

    // UIGameScreenManager.ActiveObjGo / DeactiveObjGo / ActiveWarningLeft / ActiveWarningRight /
    // ActiveDoorMissionComplete.
    static void ActiveObjGo(int direction);
    static void DeactiveObjGo();
    static void ActiveWarningLeft();
    static void ActiveWarningRight();
    static void ActiveDoorMissionComplete();

    static void Reset();
};

}  // namespace sv
