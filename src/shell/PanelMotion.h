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

    // Scales the dialog's height from 0 to 1 over `seconds`; `Fold` back to 0, then hides it.
    static Tweens::Id Unfold(Engine& engine, GameObject& dialog, float seconds);
    static Tweens::Id Fold(Engine& engine, GameObject& dialog, float seconds);

private:
    std::vector<std::string> made_;
};

}  // namespace sv
