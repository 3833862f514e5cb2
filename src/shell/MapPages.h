#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

// The level select's page view: one chapter map shown at a time, stepped by the arrows (and
// jumped to the chapter of the player's furthest level by the home screen).
class MapPages : public Component {
public:
    std::string_view TypeName() const override { return "MapPages"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void GoToScreen(int page);
    void NextScreen();
    void PreviousScreen();
    int CurrentPage() const { return currentPage; }

    std::vector<std::string> pages;  // object names, page 0 first
    std::string btnPrevious = "BtnMapPrevious", btnNext = "BtnMapNext";
    int currentPage = 0;

private:
    void Show();
};

}  // namespace sv
