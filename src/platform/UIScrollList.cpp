/*
 * Places active children in a line and shifts them by an offset held between zero and the
 * overflowing length. Dragging and page settling both go through SetScroll, which clamps and lays
 * out again. A drag runs from BeginDrag to EndDrag, and moves outside it are ignored. LateUpdate
 * eases toward a chosen page and reports page changes.
 */
#include "platform/UIScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void UIScrollList::Reflect(FieldVisitor& v) {
    v.Field("viewportSize", viewportSize);
    v.Field("horizontal", horizontal);
    v.Field("spacing", spacing);
    v.Field("itemSize", itemSize);
    v.Field("paged", paged);
    v.Field("pageSize", pageSize);
    v.Field("dragThreshold", dragThreshold);
}

bool UIScrollList::Contains(Vec2 p) const {
    Vec2 c = transform().position();
    return std::fabs(p.x - c.x) <= viewportSize.x * 0.5f && std::fabs(p.y - c.y) <= viewportSize.y * 0.5f;
}

float UIScrollList::MaxScroll() const {
    int n = 0;
    for (const GameObject* child : gameObject().children()) n += child->activeSelf() ? 1 : 0;
    // Gaps lie only between items: ten of 120 with spacing 20 take 1200 + 180 = 1380, so a 600
    // window scrolls up to 780.
    float content = n > 0 ? static_cast<float>(n) * itemSize + static_cast<float>(n - 1) * spacing : 0.0f;
    float view = horizontal ? viewportSize.x : viewportSize.y;
    return std::max(0.0f, content - view);
}

void UIScrollList::SetScroll(float scroll) {
    scroll_ = std::clamp(scroll, 0.0f, MaxScroll());
    Layout();
}

void UIScrollList::Layout() {
    // Items run left to right, or top to bottom, starting at the window's leading edge.
    float lead = horizontal ? -viewportSize.x * 0.5f : viewportSize.y * 0.5f;
    float at = 0.0f;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        float centre = at + itemSize * 0.5f - scroll_;
        // Y grows upward, so later items in a column get smaller values.
        child->transform().SetLocalPosition(horizontal ? Vec2{lead + centre, 0.0f} : Vec2{0.0f, lead - centre});
        at += itemSize + spacing;
    }
}

float UIScrollList::PageLength() const {
    return pageSize > 0.0f ? pageSize : (horizontal ? viewportSize.x : viewportSize.y);
}

int UIScrollList::PageCount() const {
    // A scroll range of 1200 with pages of 600 gives 1 + 2 = 3. The small subtraction stops a
    // rounding error from adding a page.
    return 1 + static_cast<int>(std::ceil(MaxScroll() / std::max(1.0f, PageLength()) - 1e-4f));
}

int UIScrollList::page() const {
    return std::clamp(static_cast<int>(std::lround(scroll_ / std::max(1.0f, PageLength()))), 0, PageCount() - 1);
}

void UIScrollList::GoToPage(int p, bool animate) {
    p = std::clamp(p, 0, PageCount() - 1);
    float goal = std::min(MaxScroll(), static_cast<float>(p) * PageLength());
    if (animate) {
        target_ = goal;
    } else {
        target_ = -1.0f;
        SetScroll(goal);
    }
}

void UIScrollList::BeginDrag(Vec2 point) {
    dragging_ = true;
    dragStart_ = point;
    scrollAtDragStart_ = scroll_;
    // Drops any settling in progress, which would otherwise pull against the finger.
    target_ = -1.0f;
}

void UIScrollList::Drag(Vec2 point) {
    if (!dragging_) return;
    Vec2 d = point - dragStart_;
    // Dragging content up (or left) shows what comes after it.
    SetScroll(scrollAtDragStart_ + (horizontal ? -d.x : d.y));
}

void UIScrollList::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (paged) GoToPage(page());
}

void UIScrollList::LateUpdate() {
    if (target_ >= 0.0f) {
        // Menus settle on real time, so they work in a paused game too.
        float k = 1.0f - std::exp(-time().unscaledDeltaTime * 14.0f);
        float next = scroll_ + (target_ - scroll_) * k;
        // Easing alone would never quite arrive, so the last half pixel is jumped.
        if (std::fabs(target_ - next) < 0.5f) {
            next = target_;
            target_ = -1.0f;
        }
        SetScroll(next);
    } else {
        // Laid out even at rest, so children added or switched on or off find their places.
        Layout();
    }
    int now = page();
    // Held back while settling, so pages passed on the way are not announced.
    if (paged && now != lastPage_ && target_ < 0.0f) {
        lastPage_ = now;
        if (onPageChanged) onPageChanged(now);
    }
}

}  // namespace sv
