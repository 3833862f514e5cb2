/*
 * Turns SDL key and controller events into Input state. Handle takes events as they come: keys go
 * straight to Input, while controller events only open or close the single pad held in pad_.
 * ReadPad then polls that pad and passes on its whole state at once, so it should run after the
 * frame's events.
 */
#include "platform/DeviceInput.h"

#include <SDL.h>

#include <cmath>

namespace sv {

DeviceInput::~DeviceInput() { Close(); }

void DeviceInput::Close() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

// Several SDL codes may share one game key, such as Return and keypad Enter. KeyCodeByName also
// relies on this table, so a key added here becomes valid by name too.
std::optional<Key> DeviceInput::MapKey(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        case SDLK_s: return Key::S;
        case SDLK_SPACE: return Key::Space;
        case SDLK_j: return Key::J;
        case SDLK_k: return Key::K;
        case SDLK_l: return Key::L;
        case SDLK_g: return Key::G;
        case SDLK_h: return Key::H;
        case SDLK_e: return Key::E;
        case SDLK_q: return Key::Q;
        case SDLK_r: return Key::R;
        case SDLK_u: return Key::U;
        case SDLK_TAB: return Key::Tab;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        default: return std::nullopt;
    }
}

int DeviceInput::KeyCodeByName(std::string_view name, std::string& why) {
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string text(name);
    const SDL_Keycode code = text.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(text.c_str());
    if (code == SDLK_UNKNOWN) {
        why = "no key named \"" + text + "\" (SDL's names: Return, Escape, Left, Space, J, ...)";
        return 0;
    }
    if (!MapKey(code)) {
        why = "the game reads no key \"" + text + "\"";
        return 0;
    }
    return code;
}

void DeviceInput::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats sent while a key is held are dropped, so one press gives one down and
            // one up.
            if (e.key.repeat == 0) {
                if (auto k = MapKey(e.key.keysym.sym)) input.SetKey(*k, e.type == SDL_KEYDOWN);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, as the open and virtual checks expect; in the removal
            // event it is an instance id. While one pad is open, others are ignored.
            if (!pad_ && (!virtualOnly_ || SDL_JoystickIsVirtual(e.cdevice.which))) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_))) {
                Close();
                // Clears sticks and buttons, since ReadPad does nothing without a pad and the last
                // held state would otherwise stay.
                input.SetPad({}, {}, 0);
            }
            break;
        default: break;
    }
}

void DeviceInput::ReadPad(Input& input) {
    if (!pad_) return;
    SDL_GameController* pad = pad_;
    auto axis = [pad](SDL_GameControllerAxis a) {
        // The raw range is -32768 to 32767, so full negative comes out just below -1 and is
        // clamped. A raw 6553 gives 0.19999 and reads as 0, while 6554 passes unscaled as about
        // 0.2.
        float v = SDL_GameControllerGetAxis(pad, a) / 32767.0f;
        return std::fabs(v) < 0.2f ? 0.0f : std::fmax(-1.0f, v);  // dead zone
    };
    auto button = [pad](SDL_GameControllerButton b, std::uint32_t bit) {
        return SDL_GameControllerGetButton(pad, b) != 0 ? bit : 0u;
    };
    // Each held button adds its bit; Back and Start share PadBack, so either one sets it.
    const std::uint32_t buttons =
        button(SDL_CONTROLLER_BUTTON_A, Input::PadJump) | button(SDL_CONTROLLER_BUTTON_X, Input::PadFire) |
        button(SDL_CONTROLLER_BUTTON_B, Input::PadGrenade) | button(SDL_CONTROLLER_BUTTON_Y, Input::PadSkill) |
        button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Input::PadHeal) |
        button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Input::PadSwitch) |
        button(SDL_CONTROLLER_BUTTON_BACK, Input::PadBack) | button(SDL_CONTROLLER_BUTTON_START, Input::PadBack) |
        button(SDL_CONTROLLER_BUTTON_DPAD_UP, Input::PadUp) | button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Input::PadDown) |
        button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Input::PadLeft) |
        button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Input::PadRight);
    // SDL's stick y grows downwards, so it is negated to make up positive.
    input.SetPad({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)},
                 {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)}, buttons);
}

}  // namespace sv
