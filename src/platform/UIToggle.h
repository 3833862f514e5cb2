#pragma once
#include <functional>

#include "platform/UIButton.h"

namespace sv {

// A button that flips between on and off, as the music and sound switches do.
class UIToggle : public UIButton {
public:
    std::string_view TypeName() const override { return "UIToggle"; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;
    void Click() override;

    bool isOn() const { return isOn_; }
    // Sets the state; listeners hear it only when told to.
    void SetIsOn(bool on, bool notify = true);

    std::function<void(bool)> onValueChanged;
    Color onColor{0.30f, 0.75f, 0.35f, 1.0f};

private:
    bool isOn_ = true;
};

}  // namespace sv
