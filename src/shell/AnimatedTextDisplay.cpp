/*
 * Types a string into a label by showing a longer prefix after each wait, with characterIndex
 * holding the length to show next.
 */
#include "shell/AnimatedTextDisplay.h"

#include "platform/GameObject.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {

void AnimatedTextDisplay::Reflect(FieldVisitor& v) {
    v.Field("textArea", textArea);
    v.Field("speedDisplay", speedDisplay);
}

void AnimatedTextDisplay::Show(const std::string& text) {
    GameObject* o = textArea.empty() ? &gameObject() : world().FindIncludingInactive(textArea);
    if (UILabel* label = o ? o->GetComponent<UILabel>() : nullptr) label->SetText(text);
}

void AnimatedTextDisplay::DisplayText(const std::string& text) {
    Show({});
    characterIndex = 0;
    // The old routine has to stop first: two running at once would both advance characterIndex and
    // write their own text to the label.
    StopRoutine("Type");
    StartRoutine("Type", Type(text));
}

Routine AnimatedTextDisplay::Type(std::string text) {
    // Keeps ticking after the whole line is out, until the object is switched off.
    for (;;) {
        co_await WaitSeconds(speedDisplay);
        // With "abc" the lengths shown run from 0 to 3, and the index then rests at 4.
        if (characterIndex <= static_cast<int>(text.size())) {
            Show(text.substr(0, static_cast<std::size_t>(characterIndex)));
            ++characterIndex;
        }
    }
}

}  // namespace sv
