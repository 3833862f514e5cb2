#pragma once
#include <string_view>

namespace sv {

// The settings controls in the pause dialog (Setting.SetAudio / Setting.SaveVolume). Without
// them opening and closing the pause dialog changes no audio setting.
class PauseSettings {
public:
    static constexpr std::string_view kServiceName = "pause settings";
    virtual ~PauseSettings() = default;

    virtual void SetAudio() {}
    virtual void SaveVolume() {}
};

}  // namespace sv
