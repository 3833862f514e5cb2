#include "platform/UIImage.h"

#include "platform/GameObject.h"

namespace sv {

void UIImage::Reflect(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("color", color);
    v.Field("round", round);
    v.Field("sortingOrder", sortingOrder);
}

void UIImage::Draw(DrawContext& context) {
    Vec2 c = context.CanvasToScreen(transform().position());
    float w = size.x * context.canvasScale, h = size.y * context.canvasScale;
    if (round) context.canvas.FillCircle(c.x, c.y, w * 0.5f, color);
    else context.canvas.FillRect(c.x - w * 0.5f, c.y - h * 0.5f, w, h, color);
}

}  // namespace sv
