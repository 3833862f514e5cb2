#pragma once
#include <string>
#include <string_view>

#include "core/ToastService.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace sv {

class Engine;
class World;

// The toast: one line on a dark strip above every scene for 2 s of real time, then a 1 s fade,
// so it also clears while the game is paused. A new toast takes the text and starts the time
// again. It lives for the whole program; the first one wins and later ones remove themselves.
// It is the program's ToastService, so the level's own toast gives way to it.
class Notification : public Component, public ToastService {
public:
    static inline Notification* mInstance = nullptr;
    // The live toast, or the first one in the scene when none has woken yet.
    static Notification* Instance(World& world);
    // Builds the toast from its layout (UI/Toast) and keeps it across scene loads.
    static Notification* Create(Engine& engine);

    std::string_view TypeName() const override { return "Notification"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowNotification(std::string_view text) override;
    void ShowMessenger(std::string_view text) { ShowNotification(text); }
    bool showing() const { return showing_; }

    static constexpr double kShowSeconds = 2.0;
    static constexpr double kFadeSeconds = 1.0;
    // Children: the label and the backing strip.
    std::string lblNotification = "ImgFade/TextNotification";
    std::string imgFade = "ImgFade";
    float stripAlpha = 0.82f;

private:
    Routine Hide();
    void SetAlpha(float alpha);
    void SetShown(bool shown);
    bool plugged_ = false;
    bool showing_ = false;
};

}  // namespace sv
