#include "platform/UIEventSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIButton.h"
#include "platform/World.h"

namespace sv {

UIButton* UIEventSystem::ButtonAt(Vec2 p) const {
    UIButton* best = nullptr;
    for (const auto& object : world_.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            auto* b = dynamic_cast<UIButton*>(c.get());
            if (!b || !b->enabled() || !b->Contains(p)) continue;
            if (!best || b->sortingOrder >= best->sortingOrder) best = b;
        }
    }
    return best;
}

bool UIEventSystem::IsTouchOnButton(int touchId) const {
    return std::any_of(presses_.begin(), presses_.end(), [touchId](const Press& p) { return p.touchId == touchId; });
}

void UIEventSystem::Process(const Input& input) {
    for (const Input::Touch& t : input.touches()) {
        if (t.phase == Input::Touch::Phase::Began) {
            UIButton* b = ButtonAt(t.position);
            if (b && b->interactable) {
                b->pressed = true;
                presses_.push_back({t.id, b->handle()});
            }
        }
        if (t.phase == Input::Touch::Phase::Ended || t.releasedSameFrame) Release(t.id, t.position);
    }
}

void UIEventSystem::Release(int touchId, Vec2 position) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [touchId](const Press& p) { return p.touchId == touchId; });
    if (it == presses_.end()) return;
    auto* b = static_cast<UIButton*>(it->button.Get());
    presses_.erase(it);
    if (!b) return;
    b->pressed = false;
    if (b->interactable && b->isActiveAndEnabled() && ButtonAt(position) == b) b->Click();
}

}  // namespace sv
