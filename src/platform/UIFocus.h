#pragma once
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class Input;
class UIButton;
class UIEventSystem;
class World;

// Menus for keys and pads: a focus on one button of the top-most open dialog (or the screen
// when none is open) that the arrows and the d-pad move to the nearest button that way, and
// Enter or the pad's A presses. It shows on the first key or pad use and hides at the next
// touch, so a finger never sees a ring it did not ask for. In play (a stick on screen and no
// dialog) the arrows and A belong to the hero, so the focus stays away.
class UIFocus {
public:
    enum class Direction { None, Left, Right, Up, Down };

    UIFocus(World& world, const UIEventSystem& events) : world_(world), events_(events) {}

    void Process(Input& input);
    // Whether menus have the keys and the pad this frame.
    bool MenusActive() const;

    // The focused button while the focus shows, else null.
    UIButton* Focused() const;
    bool visible() const { return visible_; }
    // Moves the focus one step; shows it first when hidden (that first step only shows it).
    void Move(Direction direction);
    // Presses the focused button; false when none is focused or it cannot be pressed.
    bool Press();
    void Hide();

private:
    bool Candidate(const UIButton& button) const;
    UIButton* FirstButton() const;
    UIButton* Nearest(const UIButton& from, Direction direction, bool clear) const;
    void Set(UIButton* button);

    World& world_;
    const UIEventSystem& events_;
    ComponentHandle focused_;
    ComponentHandle modal_;
    bool visible_ = false;
};

}  // namespace sv
