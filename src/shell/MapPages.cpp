#include "shell/MapPages.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UIOperations.h"
#include "platform/World.h"

namespace sv {

const MessageTable& MapPages::Messages() const {
    static const MessageTable table{Answer<&MapPages::NextScreen>("NextScreen"),
                                    Answer<&MapPages::PreviousScreen>("PreviousScreen"),
                                    Answer<&MapPages::GoToScreen>("GoToScreen")};
    return table;
}

void MapPages::Reflect(FieldVisitor& v) {
    v.Field("pages", pages);
    v.Field("btnPrevious", btnPrevious);
    v.Field("btnNext", btnNext);
    v.Field("currentPage", currentPage);
}

void MapPages::Awake() {
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("NextScreen", [this] { NextScreen(); }, this);
    ops.Register("PreviousScreen", [this] { PreviousScreen(); }, this);
}

void MapPages::OnDestroy() { world().services().Get<UIOperations>().UnregisterAll(this); }

void MapPages::Start() { Show(); }

void MapPages::GoToScreen(int page) {
    if (pages.empty()) return;
    currentPage = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    Show();
}

void MapPages::NextScreen() { GoToScreen(currentPage + 1); }
void MapPages::PreviousScreen() { GoToScreen(currentPage - 1); }

void MapPages::Show() {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (GameObject* o = world().FindIncludingInactive(pages[i])) o->SetActive(static_cast<int>(i) == currentPage);
    }
    if (GameObject* o = world().FindIncludingInactive(btnPrevious)) o->SetActive(currentPage > 0);
    if (GameObject* o = world().FindIncludingInactive(btnNext)) o->SetActive(currentPage + 1 < static_cast<int>(pages.size()));
}

}  // namespace sv
