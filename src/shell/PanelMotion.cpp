/*
 * Moves and fades UI objects with tweens that run on real time. The group functions build their
 * tweens once, remember the group name in made_ and afterwards only replay them, while Fade,
 * Unfold and Fold start a new tween after stopping those already on the object. Closing a group
 * does not hide the panel; its owner has to switch it off once the motion has ended.
 */
#include "shell/PanelMotion.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIImage.h"

namespace sv {
namespace {

TweenOptions RealTime(std::string_view group = {}, Ease ease = Ease::OutQuad) {
    TweenOptions o;
    o.ease = ease;
    o.realTime = true;
    o.group = std::string(group);
    return o;
}

}  // namespace

void PanelMotion::Open(Engine& engine, GameObject& panel, std::string_view group, float seconds) {
    if (std::find(made_.begin(), made_.end(), group) == made_.end()) {
        made_.emplace_back(group);
        // The resting place is read only on the first opening, since later the panel may be
        // partway along its motion. A rest at y = 20 gives a start at y = -60.
        const Vec2 rest = panel.transform().localPosition();
        panel.transform().SetLocalPosition(rest - Vec2{0.0f, kRise});
        engine.tweens().MoveLocal(panel, rest, seconds, RealTime(group));
    }
    // Close may have left the group running backwards, so it is rewound and then set going
    // forwards.
    engine.tweens().Restart(group);
    engine.tweens().Play(group);
}

void PanelMotion::Close(Engine& engine, std::string_view group) { engine.tweens().PlayBackwards(group); }

void PanelMotion::SlideIn(Engine& engine, const std::vector<Part>& parts, float seconds, std::string_view group) {
    if (std::find(made_.begin(), made_.end(), group) == made_.end()) {
        made_.emplace_back(group);
        for (const Part& part : parts) {
            const Vec2 rest = part.object->transform().localPosition();
            part.object->transform().SetLocalPosition(rest + part.from);
            engine.tweens().MoveLocal(*part.object, rest, seconds, RealTime(group));
        }
    }
    engine.tweens().Restart(group);
    engine.tweens().Play(group);
}

void PanelMotion::Fade(Engine& engine, GameObject& image, float from, float to, float seconds) {
    auto* picture = image.GetComponent<UIImage>();
    if (!picture) return;
    // An earlier fade must stop first, or both would write the alpha.
    engine.tweens().KillAll(image);
    image.SetActive(true);
    picture->color.a = from;
    // The callbacks run later, perhaps after the image is gone, so they keep a handle and look the
    // object up each time.
    ObjectHandle handle = image.handle();
    TweenOptions o = RealTime({}, Ease::Linear);
    o.onComplete = [handle, to] {
        if (GameObject* i = handle.Get(); i && to <= 0.0f) i->SetActive(false);
    };
    engine.tweens().Value(from, to, seconds, [handle](float a) {
        GameObject* i = handle.Get();
        if (auto* p = i ? i->GetComponent<UIImage>() : nullptr) p->color.a = a;
    }, o, &image);
}

Tweens::Id PanelMotion::Unfold(Engine& engine, GameObject& dialog, float seconds) {
    engine.tweens().KillAll(dialog);
    dialog.SetActive(true);
    dialog.transform().SetLocalScale({1.0f, 0.0f});
    return engine.tweens().Scale(dialog, {1.0f, 1.0f}, seconds, RealTime({}, Ease::Linear));
}

Tweens::Id PanelMotion::Fold(Engine& engine, GameObject& dialog, float seconds) {
    engine.tweens().KillAll(dialog);
    TweenOptions o = RealTime({}, Ease::Linear);
    ObjectHandle handle = dialog.handle();
    o.onComplete = [handle] {
        if (GameObject* d = handle.Get()) d->SetActive(false);
    };
    return engine.tweens().Scale(dialog, {1.0f, 0.0f}, seconds, o);
}

}  // namespace sv
