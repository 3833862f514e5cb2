#pragma once
#include <string>

#include "platform/Renderable.h"

namespace sv {

// A line of text on the canvas in the game's bitmap font. A label with a `textId` shows that
// entry of the text table (TextTable), looked up when it wakes; SetText replaces it with text
// the code made (a count, a time), which code also takes from the table.
class UILabel : public Renderable {
public:
    std::string_view TypeName() const override { return "UILabel"; }
    bool IsUI() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;
    void Awake() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& textId() const { return textId_; }
    // Shows the table's text for `id` from now on.
    void SetTextId(std::string id);

    float fontSize = 42.0f;  // canvas pixels from the top of a capital to the baseline
    Color color{};
    std::string alignment = "center";  // "left", "center" or "right" of the object's position

private:
    std::string text_;
    std::string textId_;
};

}  // namespace sv
