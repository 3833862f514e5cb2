#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/UIFocus.h"
#include "platform/Vec2.h"

namespace sv {

class Input;
class UIButton;
class UIJoystick;
class UIModal;
class UIScrollList;
class GameObject;
class World;

// Turns touches into button taps: a touch that starts on a button and ends on it clicks it;
// keys and pads reach the buttons through the focus.
// The topmost button (highest sorting order, then the latest made) takes the touch.
class UIEventSystem {
public:
    explicit UIEventSystem(World& world) : world_(world), focus_(world, *this) {}

    // Touches, then the keys and pad for the menus (UIFocus), which also tells Input whether
    // the pad's A and B belong to the menus this frame.
    void Process(Input& input);
    UIFocus& focus() { return focus_; }
    // The button a touch at this point would hit, or null.
    UIButton* ButtonAt(Vec2 canvasPoint) const;
    // True while a touch that began on a button is held (the game's joysticks ignore it).
    bool IsTouchOnButton(int touchId) const;
    // The open dialog that takes every touch, or null.
    UIModal* TopModal() const;
    // Whether a button can be reached past the open dialogs.
    bool Reachable(const UIButton& button) const;

private:
    void Release(int touchId, Vec2 position);
    void StartJoystick(int touchId, Vec2 position);
    struct Press {
        int touchId;
        ComponentHandle button;
    };
    World& world_;
    UIFocus focus_;
    std::vector<Press> presses_;
    std::vector<ComponentHandle> joysticks_;
    struct Scroll {
        int touchId;
        ComponentHandle list;
        Vec2 start;
        bool dragging;
    };
    std::vector<Scroll> scrolls_;
    UIScrollList* ScrollListAt(Vec2 point, const GameObject* from) const;
};

}  // namespace sv
