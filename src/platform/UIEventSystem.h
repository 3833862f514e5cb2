#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class Input;
class UIButton;
class World;

// Turns touches into button taps: a touch that starts on a button and ends on it clicks it.
// The topmost button (highest sorting order, then the latest made) takes the touch.
class UIEventSystem {
public:
    explicit UIEventSystem(World& world) : world_(world) {}

    void Process(const Input& input);
    // The button a touch at this point would hit, or null.
    UIButton* ButtonAt(Vec2 canvasPoint) const;
    // True while a touch that began on a button is held (the game's joysticks ignore it).
    bool IsTouchOnButton(int touchId) const;

private:
    void Release(int touchId, Vec2 position);
    struct Press {
        int touchId;
        ComponentHandle button;
    };
    World& world_;
    std::vector<Press> presses_;
};

}  // namespace sv
