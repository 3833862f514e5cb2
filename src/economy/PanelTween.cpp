/*
 * Plays the opening, closing and entrance motions of shop panels on the engine's tween service,
 * all on real time. Open and Close both stop the panel's running tweens before they scale its
 * height, and hand the caller's callback to the new tween, or call it at once when there is no
 * engine. Entrances are built once per group name and replayed by that name.
 */
#include "economy/PanelTween.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace sv {
namespace {

TweenOptions RealTime(std::function<void()> done) {
    TweenOptions o;
    o.ease = Ease::InOutQuad;
    o.realTime = true;
    o.onComplete = std::move(done);
    return o;
}

}  // namespace

void PanelTween::Open(GameObject& panel, std::function<void()> opened) {
    panel.SetActive(true);
    Engine* e = Engine::Of(panel.world());
    if (!e) {
        panel.transform().SetLocalScale({1.0f, 1.0f});
        if (opened) opened();
        return;
    }
    e->tweens().KillAll(panel);
    const float x = panel.transform().localScale().x;
    // A panel at full height is flattened first so that it has a way to grow; one left part-way,
    // say at 0.4, grows on from there.
    if (panel.transform().localScale().y >= 1.0f) panel.transform().SetLocalScale({x, 0.0f});
    e->tweens().Scale(panel, {x, 1.0f}, kSeconds, RealTime(std::move(opened)));
}

void PanelTween::Close(GameObject& panel, std::function<void()> closed) {
    Engine* e = Engine::Of(panel.world());
    ObjectHandle self = panel.handle();
    // The panel is looked up through its handle only when the tween ends, so one that is gone by
    // then is skipped while `closed` still runs.
    auto done = [self, closed = std::move(closed)] {
        if (GameObject* p = self.Get()) p->SetActive(false);
        if (closed) closed();
    };
    // An inactive panel has nothing to animate, but the caller still gets its callback.
    if (!e || !panel.activeSelf()) {
        done();
        return;
    }
    e->tweens().KillAll(panel);
    e->tweens().Scale(panel, {panel.transform().localScale().x, 0.0f}, kSeconds, RealTime(std::move(done)));
}

void PanelTween::PlayMotion(GameObject& part, const std::string& group, Motion motion, std::vector<std::string>& made) {
    Engine* e = Engine::Of(part.world());
    if (!e) return;
    // Callers must pass the same `made` list on each play of a group; a fresh list would build the
    // group's tween a second time.
    if (std::find(made.begin(), made.end(), group) == made.end()) {
        made.push_back(group);
        TweenOptions o;
        o.realTime = true;
        o.group = group;
        if (motion == Motion::Swell) {
            part.transform().SetLocalScale({0.85f, 0.85f});
            e->tweens().Scale(part, {1.0f, 1.0f}, kSeconds, o);
        } else {
            // Read before the part is displaced, because it is the tween's target: with a rest of
            // (10, 200), Rise starts at (10, 120).
            const Vec2 rest = part.transform().localPosition();
            part.transform().SetLocalPosition(rest - (motion == Motion::Rise ? Vec2{0.0f, 80.0f} : Vec2{120.0f, 0.0f}));
            e->tweens().MoveLocal(part, rest, kSeconds, o);
        }
    }
    e->tweens().Restart(group);
    e->tweens().Play(group);
}

void PanelTween::PlayMotionBackwards(GameObject& anyObject, const std::string& group) {
    if (Engine* e = Engine::Of(anyObject.world())) e->tweens().PlayBackwards(group);
}

}  // namespace sv
