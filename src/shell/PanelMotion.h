#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Tweens.h"

namespace sv {

class Engine;
class GameObject;

// How the home screen's panels and popups come and go: each on its named tween group, on real
// time, so a panel opened over a paused game moves all the same. The first opening makes the
// group (the panel rises from `kRise` canvas pixels below the place its layout gave it); a later
// one restarts it, and closing plays it backwards. A dialog may instead open by its vertical
// scale (`Unfold`, `Fold`), as the settings dialog does.
class PanelMotion {
public:
    static constexpr float kRise = 80.0f;
    static constexpr float kOpenSeconds = 0.25f;

    void Open(Engine& engine, GameObject& panel, std::string_view group, float seconds = kOpenSeconds);
    void Close(Engine& engine, std::string_view group);

    // A screen's parts come in together on `group`: each from its offset away from where its
    // layout put it (the first call makes the group; later ones restart it). Backwards, they leave.
    struct Part {
        GameObject* object;
        Vec2 from;
    };
    void SlideIn(Engine& engine, const std::vector<Part>& parts, float seconds, std::string_view group);
    // Fades an image's opacity from `from` to `to`; at 0 it is switched off.
    static void Fade(Engine& engine, GameObject& image, float from, float to, float seconds);

    // Scales the dialog's height from 0 to 1 over `seconds`; `Fold` back to 0, then hides it.
    static Tweens::Id Unfold(Engine& engine, GameObject& dialog, float seconds);
    static Tweens::Id Fold(Engine& engine, GameObject& dialog, float seconds);

private:
    std::vector<std::string> made_;
};

}  // namespace sv
