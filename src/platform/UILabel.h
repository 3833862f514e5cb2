#pragma once
#include <string>
#include <string_view>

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
    // Copied into the label's own room, which a label changing its text in play keeps.
    void SetText(std::string_view text) { text_.assign(text); }
    // Room for text up to this long, for a label whose text changes in play.
    void ReserveText(std::size_t length) { text_.reserve(length); }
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
