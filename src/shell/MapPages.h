#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The level select's page view: one chapter map shown at a time. The player steps between them
// with the arrows on screen, a sideways swipe across the map (a finger or the mouse), Q and E,
// or a pad's shoulder buttons; each step plays "btnMapSwipe" and slides the new map in from the
// side it comes from. The home screen jumps it to the chapter of the player's furthest level,
// silently and in place. While a dialog or panel is up the map takes no swipe or shoulder.
class MapPages : public Component {
public:
    std::string_view TypeName() const override { return "MapPages"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void GoToScreen(int page);
    void NextScreen();
    void PreviousScreen();
    int CurrentPage() const { return currentPage; }

    std::vector<std::string> pages;  // object names, page 0 first
    std::string btnPrevious = "BtnMapPrevious", btnNext = "BtnMapNext";
    int currentPage = 0;
    // A swipe: at least this far sideways (canvas pixels), mostly sideways, starting between these
    // heights (clear of the top bar and the bottom row of buttons).
    float swipeDistance = 160.0f;
    float swipeMinY = 160.0f, swipeMaxY = 920.0f;
    // The new map's slide: from this far to the side, over these real seconds.
    float slideDistance = 420.0f;
    float slideSeconds = 0.25f;

private:
    void Show();
    void Step(int by);
    void WatchSwipe();

    std::vector<Vec2> rest_;  // each page's place in its layout
    int swipeTouch_ = -1;     // the touch a swipe may be, or none
    Vec2 swipeFrom_{};
};

}  // namespace sv
