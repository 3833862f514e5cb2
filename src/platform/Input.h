#pragma once
#include <functional>
#include <cstdint>
#include <vector>

#include "platform/Vec2.h"

namespace sv {

// The controls a player has in a level, whichever device they come from.
struct VirtualControls {
    Vec2 move{};          // -1..1 on each axis
    bool fire = false;
    bool fireAimed = false;
    Vec2 fireAim{};       // direction when fireAimed
    bool jump = false;
    bool grenade = false;
    bool skill = false;
    bool heal = false;
    bool switchGun = false;
    bool back = false;
};

enum class Key : std::uint8_t {
    Left, Right, Up, Down, A, D, W, S, Space, J, K, L, G, H, E, Q, R, U, Tab, Escape, Enter, Count
};

// One change fed into Input, as a recording keeps it: everything a run's input consists of.
struct InputEvent {
    // AppPause is the window's focus (down = paused); Input itself ignores it.
    enum class Type : std::uint8_t { TouchDown, TouchMove, TouchUp, Key, Pad, Scripted, ClearScripted, AppPause };
    Type type = Type::Key;
    int id = 0;           // touch id, or the Key's index
    bool down = false;    // Key
    Vec2 a{};             // touch position, or the pad's stick
    Vec2 b{};             // the pad's aim stick
    std::uint32_t buttons = 0;
    VirtualControls controls{};
};

// Touches (the mouse is touch 0), keys, game controllers and scripted controls, read into one
// place once per frame. Positions are on the 1920x1080 reference canvas, origin bottom-left.
class Input {
public:
    static constexpr float kCanvasWidth = 1920.0f;
    static constexpr float kCanvasHeight = 1080.0f;

    struct Touch {
        int id = 0;
        Vec2 position{};
        enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
        // A tap quicker than a frame: it began and ended before the game saw it.
        bool releasedSameFrame = false;
    };

    // Drops finished touches and this frame's key edges; call once before feeding a frame.
    void BeginFrame();

    void TouchDown(int id, Vec2 canvasPosition);
    void TouchMove(int id, Vec2 canvasPosition);
    void TouchUp(int id, Vec2 canvasPosition);
    const std::vector<Touch>& touches() const { return touches_; }

    void SetKey(Key key, bool down);
    bool KeyHeld(Key key) const { return keys_[Index(key)]; }
    bool KeyPressed(Key key) const { return pressed_[Index(key)]; }

    // Game controller state, already normalised.
    void SetPad(Vec2 stick, Vec2 aimStick, std::uint32_t buttons);
    static constexpr std::uint32_t PadJump = 1, PadFire = 2, PadGrenade = 4, PadSkill = 8, PadHeal = 16,
                                   PadSwitch = 32, PadBack = 64, PadUp = 128, PadDown = 256, PadLeft = 512,
                                   PadRight = 1024;
    // Buttons that went down since the last BeginFrame.
    bool PadPressed(std::uint32_t buttons) const { return (padPressed_ & buttons) != 0; }

    // While menus have the pad (a dialog is open, or no screen holds a stick), its A (PadJump) and
    // B (PadGrenade) steer the menus instead of jumping or throwing, and B is the back key.
    // The UI sets this each frame from what is on screen.
    void SetMenuMode(bool menus) { menuMode_ = menus; }
    bool menuMode() const { return menuMode_; }

    // Controls held by the automation script, merged into controls().
    void SetScripted(const VirtualControls& controls);
    void ClearScripted();

    // Sees every change as it is fed in (a recorder). Repeated identical scripted controls are
    // reported once.
    void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    // Feeds one recorded change back in, as the call that made it would.
    void Apply(const InputEvent& e);

    // The merged controls of keyboard, controller and script.
    VirtualControls controls() const;
    // The device back key (Escape, the controller's back button, or a script's back).
    bool backPressed() const;

    // The device the player touched last, so on-screen help can name its keys or buttons. The
    // mouse is a touch; a script is no device and leaves it as it was.
    enum class Device : std::uint8_t { Touch, Keyboard, Gamepad };
    Device lastDevice() const { return lastDevice_; }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

    std::vector<Touch> touches_;
    bool keys_[static_cast<std::size_t>(Key::Count)] = {};
    bool pressed_[static_cast<std::size_t>(Key::Count)] = {};
    Vec2 padStick_{}, padAim_{};
    std::uint32_t padButtons_ = 0, padPressed_ = 0;
    VirtualControls scripted_{};
    bool scriptedActive_ = false;
    bool menuMode_ = false;
    Device lastDevice_ = Device::Touch;
    std::function<void(const InputEvent&)> observer_;
    void Notify(const InputEvent& e) const {
        if (observer_) observer_(e);
    }
};

}  // namespace sv
