#pragma once
#include <functional>

#include "platform/Component.h"

namespace sv {

// A window onto a longer list: its children are laid out in a row or column and a drag moves
// them; what falls outside the window is clipped. Buttons inside still take taps, and a touch
// that drags further than a finger's wobble becomes a scroll instead of a tap. With paging on,
// a released drag settles on the nearest page (the level-select chapters, the shop tabs).
class UIScrollList : public Component {
public:
    std::string_view TypeName() const override { return "UIScrollList"; }
    void Reflect(FieldVisitor& v) override;
    void LateUpdate() override;

    bool Contains(Vec2 canvasPoint) const;
    // The UI event system drives these.
    void BeginDrag(Vec2 point);
    void Drag(Vec2 point);
    void EndDrag();

    // Lays the children out at the current scroll position.
    void Layout();
    float scroll() const { return scroll_; }
    void SetScroll(float scroll);
    float MaxScroll() const;

    int page() const;
    int PageCount() const;
    void GoToPage(int page, bool animate = true);

    std::function<void(int)> onPageChanged;

    Vec2 viewportSize{800.0f, 600.0f};  // canvas pixels, centred on the object
    bool horizontal = false;
    float spacing = 20.0f;
    float itemSize = 120.0f;   // along the scroll direction
    bool paged = false;
    float pageSize = 0.0f;     // 0: the viewport's length
    float dragThreshold = 24.0f;

private:
    float PageLength() const;

    float scroll_ = 0.0f;
    bool dragging_ = false;
    Vec2 dragStart_{};
    float scrollAtDragStart_ = 0.0f;
    float target_ = -1.0f;  // settling toward a page, or < 0
    int lastPage_ = 0;
};

}  // namespace sv
