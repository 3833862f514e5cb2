#pragma once
#include <string>

#include "platform/Renderable.h"

namespace sv {

// A line of text on the canvas in the game's bitmap font.
class UILabel : public Renderable {
public:
    std::string_view TypeName() const override { return "UILabel"; }
    bool IsUI() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 42.0f;  // canvas pixels from the top of a capital to the baseline
    Color color{};
    std::string alignment = "center";  // "left", "center" or "right" of the object's position

private:
    std::string text_;
};

}  // namespace sv
