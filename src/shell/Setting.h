#pragma once
#include <string>
#include <string_view>

#include "level/PauseSettings.h"
#include "platform/Component.h"

namespace sv {

class UISlider;

// The settings dialog (layout UI/Settings, which holds this component): an on/off switch and a volume slider for music and for sound, and the
// screen-shake and flash switches. The switches store "StateMusic" / "StateSound" (1 on, 2 off;
// anything else plays as on) the moment they are pressed; the volumes are stored when the dialog
// closes. It is also the pause dialog's settings in a level.
class Setting : public Component, public PauseSettings {
public:
    static constexpr std::string_view kServiceName = "settings dialog";
    static inline Setting* current = nullptr;

    std::string_view TypeName() const override { return "Setting"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Loads both controls from the store; called when the dialog opens.
    void SetAudio() override;
    // Stores both slider values; called when the dialog closes.
    void SaveVolume() override;
    void OnOffMusic();
    void OnOffSound();
    void OnOffScreenShake();
    void OnOffFlashes();

    // Knob x when the switch shows off / on.
    static constexpr float kKnobOff = 27.0f;
    static constexpr float kKnobOn = -27.0f;
    static constexpr float kKnobSeconds = 0.1f;

    // Object names (scene data).
    std::string sliderSound = "DialogSetting/Window/SliderSound", sliderMusic = "DialogSetting/Window/SliderMusic";
    std::string imgSound = "DialogSetting/Window/SwitchSound/Knob", imgMusic = "DialogSetting/Window/SwitchMusic/Knob";
    std::string toggleScreenShake = "DialogSetting/Window/ToggleScreenShake",
                toggleFlashes = "DialogSetting/Window/ToggleFlashes";
    // The icons beside the switches, which show a muted speaker or note while off.
    std::string iconMusic = "DialogSetting/Window/IconMusic", iconSound = "DialogSetting/Window/IconSound";
    std::string artMusicOn = "Icons/music_on", artMusicOff = "Icons/music_off";
    std::string artSoundOn = "Icons/sound_on", artSoundOff = "Icons/sound_off";
    // 1 while the switch shows off, 0 while it shows on.
    int countMusic = 0, countSound = 0;

private:
    UISlider* Slider(const std::string& name) const;
    void LoadControl(std::string_view volumeKey, std::string_view stateKey, const std::string& slider,
                     const std::string& knob, int& count);
    void Flip(std::string_view stateKey, const std::string& knob, int& count);
    void PlaceKnob(const std::string& knob, float x, bool animate);
    void LoadToggle(const std::string& name, std::string_view key);
    void ShowIcons();
    void FlipToggle(const std::string& name, std::string_view key);
};

}  // namespace sv
