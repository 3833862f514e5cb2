#include "platform/UILabel.h"

#include "platform/BitmapFont.h"
#include "platform/GameObject.h"

namespace sv {

void UILabel::Reflect(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
    v.Field("alignment", alignment);
    v.Field("sortingOrder", sortingOrder);
}

void UILabel::Draw(DrawContext& context) {
    float px = fontSize / BitmapFont::kGlyphHeight * context.canvasScale;
    float width = BitmapFont::Width(text_) * px;
    Vec2 anchor = context.CanvasToScreen(transform().position());
    float x = anchor.x;
    if (alignment == "center") x -= width * 0.5f;
    else if (alignment == "right") x -= width;
    context.canvas.DrawText(x, anchor.y - BitmapFont::kGlyphHeight * px * 0.5f, text_, px, color);
}

}  // namespace sv
