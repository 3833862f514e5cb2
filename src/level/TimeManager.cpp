/*
 * Adds up frame time while the game is not paused and writes it to at most two labels. Start finds
 * the labels and shows the first time; after that Update calls Show only when the whole second
 * changes.
 */
#include "level/TimeManager.h"

#include <cmath>
#include <cstdio>

#include "core/GameContext.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/UILabel.h"
#include "platform/World.h"

namespace sv {

void TimeManager::Reflect(FieldVisitor& v) {
    v.Field("textTime", textTime);
    v.Field("textTime2", textTime2);
}

void TimeManager::Awake() { current = this; }

void TimeManager::OnDestroy() {
    if (current == this) current = nullptr;
}

// Both parts are rounded down, so 59.9 s reads "0:59". Minutes are not split into hours: 3600 s
// reads "60:00".
std::string TimeManager::Format(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    return text;
}

void TimeManager::Start() {
    const std::string* names[2] = {&textTime, &textTime2};
    for (int i = 0; i < 2; ++i) {
        GameObject* o = names[i]->empty() ? nullptr : world().FindIncludingInactive(*names[i]);
        labels_[i] = o ? o->handle() : ObjectHandle{};
    }
    Show();
}

void TimeManager::Update() {
    if (GameContext::isPause) return;
    timer += time().deltaTime;
    totalSecond = static_cast<int>(timer);
    // The text only changes once a second; so does the label.
    if (totalSecond != shownSecond_) Show();
}

// Remembering the second first keeps Update from writing the same text again; a label that is
// missing is skipped.
void TimeManager::Show() {
    shownSecond_ = totalSecond;
    const std::string shown = Format(timer);
    for (ObjectHandle h : labels_) {
        GameObject* o = h.Get();
        if (!o) continue;
        if (auto* label = o->GetComponent<UILabel>()) label->SetText(shown);
    }
}

}  // namespace sv
