/*
 * A click flips the state and tells the listener before the base button's own click runs.
 */
#include "platform/UIToggle.h"

namespace sv {

void UIToggle::Reflect(FieldVisitor& v) {
    UIButton::Reflect(v);
    v.Field("isOn", isOn_);
    v.Field("onColor", onColor);
}

void UIToggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (notify && onValueChanged) onValueChanged(isOn_);
}

void UIToggle::Click() {
    SetIsOn(!isOn_);
    UIButton::Click();
}

void UIToggle::Draw(DrawContext& context) {
    // The base draws with normalColor, so onColor stands in for this call.
    Color keep = normalColor;
    if (isOn_) normalColor = onColor;
    UIButton::Draw(context);
    normalColor = keep;
}

}  // namespace sv
