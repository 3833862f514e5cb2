#pragma once
#include <string_view>

namespace sv {

// The player's comfort switches for combat feedback, kept in the preference store (1 on, 0 off;
// a missing key reads as on). Screen shake moves the camera on shots and blasts; flashes are the
// bright blinks: enemies' hit flash and the muzzle flash's flicker.
class FeedbackSettings {
public:
    static constexpr std::string_view SCREEN_SHAKE = "ScreenShake";
    static constexpr std::string_view FLASHES = "Flashes";

    static bool ScreenShake();
    static bool Flashes();
};

}  // namespace sv
