#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace sv {

// The keyboard and the game controller as SDL reports them, fed into Input. Both front ends
// use it, so a key or pad event an automation script pushes into SDL's queue goes the way a
// player's does. Touches and the mouse stay with the window, which knows where the canvas sits.
class DeviceInput {
public:
    // With virtualOnly, only SDL's virtual controllers are opened: a pad lying on the desk must
    // not change what a headless run does.
    explicit DeviceInput(bool virtualOnly) : virtualOnly_(virtualOnly) {}
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // Keys and controllers coming and going; other events are left alone.
    void Handle(const SDL_Event& event, Input& input);
    // The open controller's sticks and buttons, once per frame after the events.
    void ReadPad(Input& input);

    // The game's key for an SDL key code, if it reads that key.
    static std::optional<Key> MapKey(int sdlKeycode);
    // SDL's name of a key ("Return", "Left", "J") as its code, or 0 with the reason when it is
    // no key's name or one the game does not read.
    static int KeyCodeByName(std::string_view name, std::string& why);

private:
    void Close();
    bool virtualOnly_;
    _SDL_GameController* pad_ = nullptr;
};

}  // namespace sv
