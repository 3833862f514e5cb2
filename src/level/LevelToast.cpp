/*
 * Shows one short message on a strip and a label, then fades both out and switches them off.
 * ShowNotification fills the label, restores full opacity through SetAlpha and restarts the Hide
 * routine, which waits and then fades. Awake takes the ToastService place if it is free, and
 * plugged_ records that so OnDestroy gives back just what this component registered.
 */
#include "level/LevelToast.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {

// Toasts are one short line; the label has room for one from the start.
constexpr std::size_t kToastRoom = 96;

void LevelToast::Awake() {
    if (GameObject* l = gameObject().FindChild(label)) {
        if (auto* t = l->GetComponent<UILabel>()) t->ReserveText(kToastRoom);
    }
    if (world().services().Find<ToastService>()) return;
    plugged_ = true;
    world().services().Register<ToastService>(*this);
}

void LevelToast::OnDestroy() {
    if (plugged_) world().services().Unregister<ToastService>(*this);
}

void LevelToast::SetAlpha(float alpha) {
    if (GameObject* s = gameObject().FindChild(strip)) {
        // The strip is see-through even at full alpha: 0.78 at 1, and 0.39 at 0.5.
        if (auto* image = s->GetComponent<UIImage>()) image->color.a = 0.78f * alpha;
    }
    if (GameObject* l = gameObject().FindChild(label)) {
        if (auto* text = l->GetComponent<UILabel>()) text->color.a = alpha;
    }
}

void LevelToast::ShowNotification(std::string_view text) {
    // The log keeps every toast too, for testers reading a run afterwards.
    Log::InfoFormat("toast: %.*s", static_cast<int>(text.size()), text.data());
    for (GameObject* c : {gameObject().FindChild(strip), gameObject().FindChild(label)}) {
        if (c) c->SetActive(true);
    }
    if (GameObject* l = gameObject().FindChild(label)) {
        if (auto* t = l->GetComponent<UILabel>()) t->SetText(text);
    }
    SetAlpha(1.0f);
    // A countdown left from an earlier toast would otherwise fade this one too soon.
    StopRoutine("Hide");
    StartRoutine("Hide", Hide());
}

Routine LevelToast::Hide() {
    co_await WaitRealSeconds(kShowSeconds);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        co_await WaitRealSeconds(kFadeSeconds / kSteps);
        // Step 3 of 10 gives 0.7, and step 10 ends at 0 before the children are switched off.
        SetAlpha(1.0f - static_cast<float>(i) / kSteps);
    }
    for (GameObject* c : {gameObject().FindChild(strip), gameObject().FindChild(label)}) {
        if (c) c->SetActive(false);
    }
}

}  // namespace sv
