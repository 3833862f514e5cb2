/*
 * Draws one line of text around its object's canvas position, centred vertically and shifted
 * sideways by its measured width. An id is turned into text when the label wakes or the id is set,
 * so drawing only reads the stored string. Each draw tries the canvas's own text first and falls
 * back to the bitmap font.
 */
#include "platform/UILabel.h"

#include "platform/BitmapFont.h"
#include "platform/GameObject.h"
#include "platform/TextTable.h"
#include "platform/World.h"

#include <cmath>

namespace sv {

void UILabel::Reflect(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("textId", textId_);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
    v.Field("alignment", alignment);
    ReflectSorting(v);
}

void UILabel::Awake() {
    if (!textId_.empty()) SetTextId(textId_);
}

void UILabel::SetTextId(std::string id) {
    textId_ = std::move(id);
    text_ = world().services().Get<TextTable>().Get(textId_);
}

void UILabel::Draw(DrawContext& context) {
    Vec2 anchor = context.CanvasToScreen(transform().position());
    // The font size is the height of a line, so DejaVu and the pixel font fill the same space.
    int pixels = static_cast<int>(std::lround(fontSize * context.canvasScale));
    int w = 0, h = 0;
    if (text_.empty()) return;
    // Text smaller than 4 pixels, or text the canvas cannot measure, goes to the bitmap font
    // below.
    if (pixels >= 4 && context.canvas.TextSize(text_, pixels, w, h)) {
        float x = anchor.x;
        if (alignment == "center") x -= static_cast<float>(w) * 0.5f;
        else if (alignment == "right") x -= static_cast<float>(w);
        context.canvas.DrawTextLine(x, anchor.y - static_cast<float>(h) * 0.5f, text_, pixels, color);
        return;
    }
    // Screen size of one glyph pixel; multiplied by kGlyphHeight it gives the scaled font size
    // again.
    float px = fontSize / BitmapFont::kGlyphHeight * context.canvasScale;
    float width = BitmapFont::Width(text_) * px;
    float x = anchor.x;
    if (alignment == "center") x -= width * 0.5f;
    else if (alignment == "right") x -= width;
    context.canvas.DrawPixelText(x, anchor.y - BitmapFont::kGlyphHeight * px * 0.5f, text_, px, color);
}

}  // namespace sv
