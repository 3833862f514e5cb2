#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sv {

class GameObject;

// How the shop panels open and close: their height scales to 1 or to 0 in 0.2 s, eased in and
// out, on real time so they move while the game stands at time scale 0. Without an engine (a
// bare world) the change is immediate.
struct PanelTween {
    static constexpr float kSeconds = 0.2f;
    static void Open(GameObject& panel, std::function<void()> opened = {});
    // The panel is switched off once it has closed.
    static void Close(GameObject& panel, std::function<void()> closed = {});

    // A screen part's entrance as a named tween group on real time: it swells from 85 %, rises
    // 80 px or slides in 120 px from the left into where the layout put it. The group is made on
    // its first play (`made` keeps the names), then restarted; played backwards it leaves.
    enum class Motion { Swell, Rise, SlideIn };
    static void PlayMotion(GameObject& part, const std::string& group, Motion motion, std::vector<std::string>& made);
    static void PlayMotionBackwards(GameObject& anyObject, const std::string& group);
};

}  // namespace sv
