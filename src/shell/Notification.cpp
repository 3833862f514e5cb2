/*
 * Shows short toast messages from a single object that outlives scene changes. Create builds it
 * from the "Toast" layout, and Awake claims mInstance and registers the toast service.
 * ShowNotification then sets the text, fades it in with a tween and starts the Hide routine, which
 * waits and fades it out. A new toast replaces the one on screen and restarts both.
 */
#include "shell/Notification.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {

namespace {
constexpr float kFadeInSeconds = 0.15f;
constexpr int kFadeSteps = 10;
}  // namespace

Notification* Notification::Instance(World& world) {
    // The search covers an object that exists but has not yet claimed mInstance in Awake.
    if (mInstance) return mInstance;
    return world.FindObjectOfType<Notification>();
}

Notification* Notification::Create(Engine& engine) {
    if (mInstance) return mInstance;
    GameObject* root = engine.layouts().Instantiate("Toast");
    if (!root) return nullptr;
    engine.world().DontDestroyOnLoad(*root);
    return root->GetComponentInChildren<Notification>();
}

void Notification::Reflect(FieldVisitor& v) {
    v.Field("lblNotification", lblNotification);
    v.Field("imgFade", imgFade);
    v.Field("stripAlpha", stripAlpha);
}

void Notification::Awake() {
    // A second copy destroys itself before registering. plugged_ stays false for it, so its
    // OnDestroy does not remove the first one's service.
    if (mInstance && mInstance != this) {
        world().Destroy(gameObject());
        return;
    }
    mInstance = this;
    plugged_ = true;
    world().services().Register<ToastService>(*this, ServiceLifetime::Program);
    SetShown(false);
}

void Notification::OnDestroy() {
    if (!plugged_) return;
    world().services().Unregister<ToastService>(*this);
    if (mInstance == this) mInstance = nullptr;
}

void Notification::SetShown(bool shown) {
    showing_ = shown;
    for (const std::string* name : {&imgFade, &lblNotification}) {
        if (GameObject* c = gameObject().FindChild(*name)) c->SetActive(shown);
    }
}

void Notification::SetAlpha(float alpha) {
    if (GameObject* s = gameObject().FindChild(imgFade)) {
        // The strip keeps its own share of the fade: with stripAlpha 0.8, an alpha of 0.5 gives
        // the strip 0.4 and the text 0.5.
        if (auto* image = s->GetComponent<UIImage>()) image->color.a = stripAlpha * alpha;
    }
    if (GameObject* l = gameObject().FindChild(lblNotification)) {
        if (auto* text = l->GetComponent<UILabel>()) text->color.a = alpha;
    }
}

void Notification::ShowNotification(std::string_view text) {
    // The log keeps every toast too, for testers reading a run afterwards.
    Log::Info("toast: " + std::string(text));
    SetShown(true);
    if (GameObject* l = gameObject().FindChild(lblNotification)) {
        if (auto* t = l->GetComponent<UILabel>()) t->SetText(std::string(text));
    }
    // Without an engine there is no tween, and the toast simply appears at full strength.
    SetAlpha(1.0f);
    if (Engine* e = Engine::Of(world())) {
        // A short fade in on real time, restarted by each toast.
        TweenOptions in;
        in.realTime = true;
        in.group = "NOTIFY";
        in.ease = Ease::Linear;
        e->tweens().KillAll(gameObject());
        // The tween may outlast this object, so it holds a handle that gives null afterwards
        // instead of a raw pointer.
        Ref<Notification> self(handle());
        e->tweens().Value(0.0f, 1.0f, kFadeInSeconds, [self](float a) {
            if (Notification* me = self.Get()) me->SetAlpha(a);
        }, in, &gameObject());
    }
    // An earlier toast's countdown would otherwise hide the new text too soon.
    StopRoutine("Hide");
    StartRoutine("Hide", Hide());
}

Routine Notification::Hide() {
    co_await WaitRealSeconds(kShowSeconds);
    for (int i = 1; i <= kFadeSteps; ++i) {
        co_await WaitRealSeconds(kFadeSeconds / kFadeSteps);
        // Ten equal steps take alpha from 0.9 at i = 1 down to 0 at i = 10, and only then are the
        // parts switched off.
        SetAlpha(1.0f - static_cast<float>(i) / kFadeSteps);
    }
    SetShown(false);
}

}  // namespace sv
