#pragma once
#include <functional>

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
};

}  // namespace sv
