/*
 * Runs the settings controls, with the store as the place where their state lives. SetAudio copies
 * the store onto the sliders, knobs, toggles and icons when the dialog opens; a press writes the
 * new state to the store first and then updates what is shown, and SaveVolume writes the sliders
 * on closing. Awake has to come before SetAudio, because it attaches the actions through which a
 * slider's value reaches the music and sound players. Controls are found by name, and one that is
 * missing is skipped.
 */
#include "shell/Setting.h"

#include "core/FeedbackSettings.h"
#include "core/MusicPlayer.h"
#include "core/PlayerPrefContext.h"
#include "core/SoundPlayer.h"
#include "core/StoreAccess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"

namespace sv {

void Setting::Reflect(FieldVisitor& v) {
    v.Field("sliderSound", sliderSound);
    v.Field("sliderMusic", sliderMusic);
    v.Field("imgSound", imgSound);
    v.Field("imgMusic", imgMusic);
    v.Field("toggleScreenShake", toggleScreenShake);
    v.Field("toggleFlashes", toggleFlashes);
    v.Field("iconMusic", iconMusic);
    v.Field("iconSound", iconSound);
    v.Field("artMusicOn", artMusicOn);
    v.Field("artMusicOff", artMusicOff);
    v.Field("artSoundOn", artSoundOn);
    v.Field("artSoundOff", artSoundOff);
}

UISlider* Setting::Slider(const std::string& name) const {
    GameObject* o = name.empty() ? nullptr : world().FindIncludingInactive(name);
    return o ? o->GetComponent<UISlider>() : nullptr;
}

void Setting::Awake() {
    current = this;
    world().services().Register<Setting>(*this);
    world().services().Register<PauseSettings>(*this);
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("OnOffMusic", [this] { OnOffMusic(); }, this);
    ops.Register("OnOffSound", [this] { OnOffSound(); }, this);
    ops.Register("OnOffScreenShake", [this] { OnOffScreenShake(); }, this);
    ops.Register("OnOffFlashes", [this] { OnOffFlashes(); }, this);
    World* w = &world();
    // The slider actions hold the world rather than a player and look the player up at each
    // change, so the players need not be registered yet when the dialog awakes.
    if (UISlider* s = Slider(sliderMusic)) {
        s->onValueChanged = [w](float v) { w->services().Get<MusicPlayer>().ChangeVolume(v); };
    }
    if (UISlider* s = Slider(sliderSound)) {
        s->onValueChanged = [w](float v) { w->services().Get<SoundPlayer>().ChangeVolume(v); };
    }
}

void Setting::OnDestroy() {
    // A newer dialog may already have taken current in its own Awake, so it is cleared only while
    // it still points here. The registered operations hold this object and have to go with it.
    if (current == this) current = nullptr;
    world().services().Unregister<Setting>(*this);
    world().services().Unregister<PauseSettings>(*this);
    world().services().Get<UIOperations>().UnregisterAll(this);
}

void Setting::PlaceKnob(const std::string& knob, float x, bool animate) {
    GameObject* k = knob.empty() ? nullptr : world().FindIncludingInactive(knob);
    if (!k) return;
    Vec2 to{x, k->transform().localPosition().y};
    Engine* e = Engine::Of(world());
    if (!animate || !e) {
        k->transform().SetLocalPosition(to);
        return;
    }
    // A second press within the 0.1 seconds would leave two slides pulling the knob to opposite
    // ends, so the earlier one is stopped first.
    e->tweens().KillAll(*k);
    TweenOptions slide;
    slide.realTime = true;  // the dialog also opens over a paused level
    slide.ease = Ease::OutQuad;
    e->tweens().MoveLocal(*k, to, kKnobSeconds, slide);
}

void Setting::LoadControl(std::string_view volumeKey, std::string_view stateKey, const std::string& slider,
                          const std::string& knob, int& count) {
    // Setting the slider hands the volume to its player through the slider's change action.
    if (UISlider* s = Slider(slider)) s->SetValue(StoreAccess::GetFloat(volumeKey, 1.0f));
    // Opening the dialog places the knob at once, without a slide. A state that is neither on nor
    // off leaves the knob and the count as they were.
    const int state = StoreAccess::GetInt(stateKey);
    if (state == PlayerPrefContext::MUSIC_SOUND_OFF) {
        PlaceKnob(knob, kKnobOff, false);
        count = 1;
    } else if (state == PlayerPrefContext::MUSIC_SOUND_ON) {
        PlaceKnob(knob, kKnobOn, false);
        count = 0;
    }
}

void Setting::SetAudio() {
    LoadControl(PlayerPrefContext::VOLUME_MUSIC, PlayerPrefContext::STATE_MUSIC, sliderMusic, imgMusic, countMusic);
    LoadControl(PlayerPrefContext::VOLUME_SOUND, PlayerPrefContext::STATE_SOUND, sliderSound, imgSound, countSound);
    LoadToggle(toggleScreenShake, FeedbackSettings::SCREEN_SHAKE);
    LoadToggle(toggleFlashes, FeedbackSettings::FLASHES);
    ShowIcons();
}

// The art follows the stored state, so a press has to store its change before calling this; any
// value but off shows the on art.
void Setting::ShowIcons() {
    auto show = [this](const std::string& name, std::string_view stateKey, const std::string& on, const std::string& off) {
        GameObject* o = name.empty() ? nullptr : world().FindIncludingInactive(name);
        auto* image = o ? o->GetComponent<UIImage>() : nullptr;
        if (!image) return;
        image->art = StoreAccess::GetInt(stateKey) == PlayerPrefContext::MUSIC_SOUND_OFF ? off : on;
    };
    show(iconMusic, PlayerPrefContext::STATE_MUSIC, artMusicOn, artMusicOff);
    show(iconSound, PlayerPrefContext::STATE_SOUND, artSoundOn, artSoundOff);
}

void Setting::SaveVolume() {
    // Dragging a slider changes what is heard, but the store keeps the old volume until this runs.
    if (UISlider* s = Slider(sliderMusic)) StoreAccess::SetFloat(PlayerPrefContext::VOLUME_MUSIC, s->value());
    if (UISlider* s = Slider(sliderSound)) StoreAccess::SetFloat(PlayerPrefContext::VOLUME_SOUND, s->value());
}

void Setting::Flip(std::string_view stateKey, const std::string& knob, int& count) {
    // The count says what the switch shows and so what a press does: from 0, a press stores off,
    // sets the count to 1 and slides the knob from -27 to 27; the next press takes all of that
    // back.
    if (count == 1) {
        StoreAccess::SetInt(stateKey, PlayerPrefContext::MUSIC_SOUND_ON);
        count = 0;
        PlaceKnob(knob, kKnobOn, true);
    } else if (count == 0) {
        StoreAccess::SetInt(stateKey, PlayerPrefContext::MUSIC_SOUND_OFF);
        count = 1;
        PlaceKnob(knob, kKnobOff, true);
    } else {
        ++count;
    }
}

void Setting::OnOffMusic() {
    Flip(PlayerPrefContext::STATE_MUSIC, imgMusic, countMusic);
    ShowIcons();
    world().services().Get<MusicPlayer>().SetMusic();
}

void Setting::OnOffSound() {
    Flip(PlayerPrefContext::STATE_SOUND, imgSound, countSound);
    ShowIcons();
    SoundPlayer& sound = world().services().Get<SoundPlayer>();
    sound.SoundConfig();
    // Switched on, effects play at the slider's volume, even one not stored yet.
    UISlider* s = Slider(sliderSound);
    // SoundManager's ChangeVolume sets the volume whatever the switch says, so calling it while
    // off would undo the 0 that SoundConfig has just set.
    if (s && StoreAccess::GetInt(PlayerPrefContext::STATE_SOUND) != PlayerPrefContext::MUSIC_SOUND_OFF)
        sound.ChangeVolume(s->value());
}

void Setting::LoadToggle(const std::string& name, std::string_view key) {
    GameObject* o = name.empty() ? nullptr : world().FindIncludingInactive(name);
    if (auto* t = o ? o->GetComponent<UIToggle>() : nullptr) t->SetIsOn(StoreAccess::GetInt(key, 1) != 0, false);
}

void Setting::FlipToggle(const std::string& name, std::string_view key) {
    // Works from the stored value, not from the toggle: an unset key reads as 1, so the first
    // press stores 0, and any other non-zero value turns to 0 as well.
    const int now = StoreAccess::GetInt(key, 1) != 0 ? 0 : 1;
    StoreAccess::SetInt(key, now);
    GameObject* o = name.empty() ? nullptr : world().FindIncludingInactive(name);
    if (auto* t = o ? o->GetComponent<UIToggle>() : nullptr) t->SetIsOn(now != 0, false);
}

void Setting::OnOffScreenShake() { FlipToggle(toggleScreenShake, FeedbackSettings::SCREEN_SHAKE); }
void Setting::OnOffFlashes() { FlipToggle(toggleFlashes, FeedbackSettings::FLASHES); }

}  // namespace sv
