#include "platform/UIFocus.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIButton.h"
#include "platform/UIEventSystem.h"
#include "platform/UIJoystick.h"
#include "platform/UIModal.h"
#include "platform/World.h"

namespace sv {
namespace {

// How much a button's distance across the way counts against it beside its distance along:
// a button straight ahead wins over a nearer one off to the side, as a grid of buttons expects.
constexpr float kAcrossWeight = 2.0f;
// Buttons closer than this along the way count as beside, not ahead (a row's own members).
constexpr float kAhead = 1.0f;

Vec2 Way(UIFocus::Direction d) {
    switch (d) {
        case UIFocus::Direction::Left: return {-1.0f, 0.0f};
        case UIFocus::Direction::Right: return {1.0f, 0.0f};
        case UIFocus::Direction::Up: return {0.0f, 1.0f};
        case UIFocus::Direction::Down: return {0.0f, -1.0f};
        case UIFocus::Direction::None: break;
    }
    return {};
}

}  // namespace

bool UIFocus::MenusActive() const {
    if (events_.TopModal()) return true;
    for (Component* c : world_.FirstComponentsOfType<UIJoystick>()) {
        if (c->isActiveAndEnabled() && !c->gameObject().destroyPending()) return false;
    }
    return true;
}

bool UIFocus::Candidate(const UIButton& b) const {
    return !b.gameObject().destroyPending() && b.isActiveAndEnabled() && b.interactable && events_.Reachable(b);
}

UIButton* UIFocus::FirstButton() const {
    // A designer's pick first; else reading order: the top row, then its left-most.
    UIButton* best = nullptr;
    for (const auto& object : world_.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            auto* b = dynamic_cast<UIButton*>(c.get());
            if (!b || !Candidate(*b)) continue;
            if (!best || (b->focusFirst && !best->focusFirst)) {
                best = b;
                continue;
            }
            if (best->focusFirst && !b->focusFirst) continue;
            const Vec2 p = b->transform().position(), q = best->transform().position();
            if (p.y > q.y + kAhead || (std::fabs(p.y - q.y) <= kAhead && p.x < q.x - kAhead)) best = b;
        }
    }
    return best;
}

UIButton* UIFocus::Nearest(const UIButton& from, Direction direction, bool clear) const {
    const Vec2 way = Way(direction);
    const Vec2 origin = from.transform().position();
    const float fromExtent = std::fabs(from.size.x * way.x) + std::fabs(from.size.y * way.y);
    UIButton* best = nullptr;
    float bestScore = 0.0f, bestAcross = 0.0f;
    for (const auto& object : world_.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            auto* b = dynamic_cast<UIButton*>(c.get());
            if (!b || b == &from || !Candidate(*b)) continue;
            const Vec2 v = b->transform().position() - origin;
            const float along = v.x * way.x + v.y * way.y;
            // Clear: wholly past the button's edge, so a button of the same row is not "below"
            // for being drawn a little lower.
            const float extent = std::fabs(b->size.x * way.x) + std::fabs(b->size.y * way.y);
            if (along < (clear ? (fromExtent + extent) * 0.5f - kAhead : kAhead)) continue;
            const float across = std::fabs(v.x * way.y - v.y * way.x);
            const float score = along + kAcrossWeight * across;
            // Ties go to the one more nearly straight ahead, then to the first in the scene.
            if (!best || score < bestScore - 1e-3f || (std::fabs(score - bestScore) <= 1e-3f && across < bestAcross)) {
                best = b;
                bestScore = score;
                bestAcross = across;
            }
        }
    }
    return best;
}

UIButton* UIFocus::Focused() const {
    if (!visible_) return nullptr;
    auto* b = static_cast<UIButton*>(focused_.Get());
    return b && Candidate(*b) ? b : nullptr;
}

void UIFocus::Set(UIButton* button) {
    if (auto* old = static_cast<UIButton*>(focused_.Get())) old->focused = false;
    focused_ = button ? button->handle() : ComponentHandle{};
    if (button) button->focused = visible_;
}

void UIFocus::Hide() {
    visible_ = false;
    if (auto* b = static_cast<UIButton*>(focused_.Get())) b->focused = false;
}

void UIFocus::Move(Direction direction) {
    UIButton* current = Focused();
    const bool wasVisible = visible_;
    visible_ = true;
    if (!current) {
        Set(FirstButton());
        return;
    }
    if (!wasVisible || direction == Direction::None) {
        Set(current);
        return;
    }
    UIButton* next = Nearest(*current, direction, true);
    if (!next) next = Nearest(*current, direction, false);  // buttons drawn overlapping
    if (next) Set(next);
}

bool UIFocus::Press() {
    UIButton* b = Focused();
    if (!b) return false;
    b->Click();
    return true;
}

void UIFocus::Process(Input& input) {
    const bool menus = MenusActive();
    input.SetMenuMode(menus);
    for (const Input::Touch& t : input.touches()) {
        if (t.phase == Input::Touch::Phase::Began) Hide();
    }
    if (!menus) {
        if (auto* b = static_cast<UIButton*>(focused_.Get())) b->focused = false;
        return;
    }
    // A dialog opened from the keys or a pad (the pause key) shows its focus at once.
    const UIModal* modal = events_.TopModal();
    const ComponentHandle modalHandle = modal ? modal->handle() : ComponentHandle{};
    if (modalHandle != modal_) {
        modal_ = modalHandle;
        if (modal && input.lastDevice() != Input::Device::Touch) visible_ = true;
    }
    if (visible_ && !Focused()) Set(FirstButton());

    Direction way = Direction::None;
    if (input.KeyPressed(Key::Left) || input.PadPressed(Input::PadLeft)) way = Direction::Left;
    else if (input.KeyPressed(Key::Right) || input.PadPressed(Input::PadRight)) way = Direction::Right;
    else if (input.KeyPressed(Key::Up) || input.PadPressed(Input::PadUp)) way = Direction::Up;
    else if (input.KeyPressed(Key::Down) || input.PadPressed(Input::PadDown)) way = Direction::Down;
    const bool confirm = input.KeyPressed(Key::Enter) || input.PadPressed(Input::PadJump);
    if (way != Direction::None) {
        Move(way);
    } else if (confirm) {
        // The first key only shows where the focus is; the next one presses.
        if (visible_ && Focused()) Press();
        else Move(Direction::None);
    }
}

}  // namespace sv
