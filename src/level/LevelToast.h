#pragma once
#include <string>
#include <string_view>

#include "core/ToastService.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace sv {

// The level's own toast, until the program-wide one exists: a one-line message on a dark
// strip over the HUD for 2 s of real time, fading out over 1 s more, so refused actions are
// seen on screen and not only in the log. A new toast replaces the text and starts the time
// again. It is the scene's ToastService while it lives, unless something else already is.
class LevelToast : public Component, public ToastService {
public:
    std::string_view TypeName() const override { return "LevelToast"; }
    void Awake() override;
    void OnDestroy() override;

    void ShowNotification(std::string_view text) override;

    static constexpr double kShowSeconds = 2.0;
    static constexpr double kFadeSeconds = 1.0;
    // Children: the strip and its label.
    std::string strip = "Strip";
    std::string label = "TextToast";

private:
    Routine Hide();
    void SetAlpha(float alpha);
    bool plugged_ = false;
};

}  // namespace sv
