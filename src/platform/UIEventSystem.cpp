/*
 * Routes a frame's input to the UI. Process lets the focus handle keys and pad, then takes each
 * touch through its began, moved and ended steps, and last hands the device controls to the
 * sticks. A new touch goes to the topmost button, a scroll list or a stick, and presses_, scrolls_
 * and joysticks_ remember the taker by handle, since it may be gone by a later frame. A touch on a
 * button inside a list sits in both presses_ and scrolls_ until it travels far enough to scroll,
 * or lifts and clicks.
 */
#include "platform/UIEventSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIButton.h"
#include "platform/UIJoystick.h"
#include "platform/UIModal.h"
#include "platform/UIScrollList.h"
#include "platform/World.h"

namespace sv {

UIModal* UIEventSystem::TopModal() const {
    // Asked every frame (and per button by Reachable), so it reads the world's remembered modals,
    // in object order, instead of walking a level's thousands of objects.
    UIModal* top = nullptr;
    for (Component* c : world_.FirstComponentsOfType<UIModal>()) {
        const GameObject& object = c->gameObject();
        if (object.destroyPending() || !object.activeInHierarchy()) continue;
        auto* m = static_cast<UIModal*>(c);
        // The >= lets a later modal win a tie: of two with sortingOrder 5, the one listed second
        // is on top.
        if (m->enabled() && (!top || m->sortingOrder >= top->sortingOrder)) top = m;
    }
    return top;
}

bool UIEventSystem::Reachable(const UIButton& button) const {
    UIModal* modal = TopModal();
    if (!modal) return true;
    // Climbs from the button's own object through its parents, so a button is reachable when it
    // sits on the modal's object or anywhere beneath it.
    for (const GameObject* o = &button.gameObject(); o; o = o->parent()) {
        if (o == &modal->gameObject()) return true;
    }
    return false;
}

UIButton* UIEventSystem::ButtonAt(Vec2 p) const {
    UIModal* modal = TopModal();
    UIButton* best = nullptr;
    for (const auto& object : world_.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            // The cast also matches classes derived from UIButton. Interactable is not tested
            // here, so a disabled button on top is still returned and keeps the touch from
            // whatever lies under it.
            auto* b = dynamic_cast<UIButton*>(c.get());
            if (!b || !b->enabled() || !b->Contains(p)) continue;
            if (modal && !Reachable(*b)) continue;
            if (!best || b->sortingOrder >= best->sortingOrder) best = b;
        }
    }
    return best;
}

bool UIEventSystem::IsTouchOnButton(int touchId) const {
    // A disabled button records no press, and a press that turns into a scroll is erased, so
    // neither counts here.
    return std::any_of(presses_.begin(), presses_.end(), [touchId](const Press& p) { return p.touchId == touchId; });
}

void UIEventSystem::Process(Input& input) {
    // Must come before the touches and before input.controls() below: it sets the menu mode for
    // this frame and hides the focus ring when a touch begins.
    focus_.Process(input);
    // Sticks that were destroyed or switched off let go of their touches.
    std::erase_if(joysticks_, [](const ComponentHandle& h) {
        auto* j = static_cast<UIJoystick*>(h.Get());
        if (j && j->isActiveAndEnabled()) return false;
        // A stick that still exists but is switched off must hear TouchUp, or it would keep its
        // touch id and its listeners would never get the end of the move.
        if (j) j->TouchUp();
        return true;
    });
    for (const Input::Touch& t : input.touches()) {
        if (t.phase == Input::Touch::Phase::Began) {
            UIButton* b = ButtonAt(t.position);
            if (b && b->interactable) {
                b->pressed = true;
                presses_.push_back({t.id, b->handle()});
            }
            // With a button under the touch, only a list that holds that button is found, so a
            // button lying over an unrelated list does not scroll it.
            if (UIScrollList* list = ScrollListAt(t.position, b ? &b->gameObject() : nullptr)) {
                // On a button the touch is a tap until it travels; elsewhere it scrolls at once.
                bool now = !b;
                if (now) list->BeginDrag(t.position);
                scrolls_.push_back({t.id, list->handle(), t.position, now});
            } else if (!b) {
                StartJoystick(t.id, t.position);
            }
        } else if (t.phase == Input::Touch::Phase::Moved) {
            for (Scroll& sc : scrolls_) {
                auto* list = static_cast<UIScrollList*>(sc.list.Get());
                if (sc.touchId != t.id || !list) continue;
                // With a dragThreshold of 20, a touch 12 from its start is still a tap; at 25 the
                // drag begins from the start point, and the Drag below then brings the list to the
                // current position.
                if (!sc.dragging && Vec2::Distance(t.position, sc.start) > list->dragThreshold) {
                    sc.dragging = true;
                    list->BeginDrag(sc.start);
                    // The touch became a scroll: the button under it will not click.
                    std::erase_if(presses_, [&t](const Press& p) {
                        // With its press erased, Release finds nothing for this touch and so
                        // cannot click. The flag is cleared here because Release will no longer do
                        // it.
                        if (p.touchId != t.id) return false;
                        if (auto* pressed = static_cast<UIButton*>(p.button.Get())) pressed->pressed = false;
                        return true;
                    });
                }
                if (sc.dragging) list->Drag(t.position);
            }
            for (const ComponentHandle& h : joysticks_) {
                auto* j = static_cast<UIJoystick*>(h.Get());
                if (j && j->touchId() == t.id) j->TouchMove(t.position);
            }
            // Runs after the scroll check, so a press that has just become a scroll gets no Drag.
            for (const Press& p : presses_) {
                if (p.touchId != t.id) continue;
                if (auto* b = static_cast<UIButton*>(p.button.Get())) b->Drag(t.position);
            }
        }
        // Not an else branch: a touch that began and ended within one frame can still have the
        // Began phase, and must be pressed and released in this same pass.
        if (t.phase == Input::Touch::Phase::Ended || t.releasedSameFrame) {
            Release(t.id, t.position);
            std::erase_if(scrolls_, [&t](const Scroll& sc) {
                if (sc.touchId != t.id) return false;
                if (auto* list = static_cast<UIScrollList*>(sc.list.Get()); list && sc.dragging) list->EndDrag();
                return true;
            });
            for (const ComponentHandle& h : joysticks_) {
                auto* j = static_cast<UIJoystick*>(h.Get());
                if (j && j->touchId() == t.id) j->TouchUp();
            }
        }
    }
    // Sticks no touch holds follow the keyboard and controller.
    VirtualControls c = input.controls();
    // A stick's listeners may make objects, which renews the list: it is asked for again each turn.
    for (std::size_t i = 0; i < world_.FirstComponentsOfType<UIJoystick>().size(); ++i) {
        auto* j = static_cast<UIJoystick*>(world_.FirstComponentsOfType<UIJoystick>()[i]);
        if (j->gameObject().destroyPending() || !j->gameObject().activeInHierarchy()) continue;
        if (!j->enabled()) continue;
        // Called even when the controls are idle, as that is how a stick notices the release. Fire
        // without an aim passes a zero vector with held true, so the stick is pressed but points
        // nowhere.
        if (j->source == "move") j->FollowDevices(c.move);
        else if (j->source == "fire") j->FollowDevices(c.fireAimed ? c.fireAim : Vec2{}, c.fire);
    }
}

UIScrollList* UIEventSystem::ScrollListAt(Vec2 point, const GameObject* from) const {
    for (const GameObject* o = from; o; o = o->parent()) {
        if (auto* list = o->GetComponent<UIScrollList>(); list && list->isActiveAndEnabled()) return list;
    }
    // The touch is on a button outside any active list, so the search by position below is
    // skipped.
    if (from) return nullptr;
    UIModal* modal = TopModal();
    for (const auto& object : world_.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        auto* list = object->GetComponent<UIScrollList>();
        if (!list || !list->enabled() || !list->Contains(point)) continue;
        if (modal) {
            bool inside = false;
            for (const GameObject* o = object.get(); o; o = o->parent()) inside = inside || o == &modal->gameObject();
            if (!inside) continue;
        }
        // The first match in object order wins; sorting order is not compared.
        return list;
    }
    return nullptr;
}

void UIEventSystem::StartJoystick(int touchId, Vec2 position) {
    UIModal* modal = TopModal();
    for (const auto& object : world_.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        auto* j = object->GetComponent<UIJoystick>();
        // A stick already held by a finger is passed over, so a second finger can take another
        // stick whose area also covers the point.
        if (!j || !j->enabled() || j->touchId() >= 0 || !j->InArea(position)) continue;
        if (modal) continue;  // a dialog covers the sticks
        j->TouchStart(touchId, position);
        bool known = false;
        // A stick stays in joysticks_ after its touch lifts, so it is added only once; a double
        // entry would send it each move twice.
        for (const ComponentHandle& h : joysticks_) known = known || h == j->handle();
        if (!known) joysticks_.push_back(j->handle());
        return;
    }
}

void UIEventSystem::Release(int touchId, Vec2 position) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [touchId](const Press& p) { return p.touchId == touchId; });
    if (it == presses_.end()) return;
    auto* b = static_cast<UIButton*>(it->button.Get());
    // Erased before Click, so the press is already gone when listeners run; the button pointer was
    // taken out first because erasing invalidates the iterator.
    presses_.erase(it);
    if (!b) return;
    b->pressed = false;
    // Things may have changed during the hold, so all is checked again. Sliding off the button, or
    // a dialog opening over it, makes ButtonAt return something else, and the press ends without a
    // click.
    if (b->interactable && b->isActiveAndEnabled() && ButtonAt(position) == b) b->Click();
}

}  // namespace sv
