#include "platform/ShapeRenderer.h"

#include <cmath>

#include "platform/GameObject.h"

namespace sv {

void ShapeRenderer::Reflect(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
}

void ShapeRenderer::Draw(DrawContext& context) {
    Vec2 scale = transform().lossyScale();
    float w = size.x * std::fabs(scale.x) * context.pixelsPerUnit;
    float h = size.y * std::fabs(scale.y) * context.pixelsPerUnit;
    Vec2 c = context.WorldToScreen(transform().position());
    if (shape == "circle") context.canvas.FillCircle(c.x, c.y, w * 0.5f, color);
    else context.canvas.FillRect(c.x - w * 0.5f, c.y - h * 0.5f, w, h, color);
}

}  // namespace sv
