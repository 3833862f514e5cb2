/*
 * Draws one filled shape around its object's position, with Draw and WorldBounds both multiplying
 * size by the object's lossy scale.
 */
#include "platform/ShapeRenderer.h"

#include <cmath>

#include "platform/GameObject.h"

namespace sv {

void ShapeRenderer::Reflect(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("color", color);
    ReflectSorting(v);
}

// Half the scaled diagonal reaches the corners at any angle: a size of 3 by 4 at scale 1 gives
// 2.5.
void ShapeRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    Vec2 scale = transform().lossyScale();
    // Rotation is rare for shapes; the circle that holds the rectangle covers any angle.
    float half = 0.5f * std::sqrt(size.x * size.x * scale.x * scale.x + size.y * size.y * scale.y * scale.y);
    Vec2 p = transform().position();
    min = p - Vec2{half, half};
    max = p + Vec2{half, half};
}

void ShapeRenderer::Draw(DrawContext& context) {
    Vec2 scale = transform().lossyScale();
    // A negative scale mirrors the object, so fabs keeps the width and height positive.
    float w = size.x * std::fabs(scale.x) * context.pixelsPerUnit;
    float h = size.y * std::fabs(scale.y) * context.pixelsPerUnit;
    Vec2 c = context.WorldToScreen(transform().position());
    if (shape == "circle") context.canvas.FillCircle(c.x, c.y, w * 0.5f, color);
    else context.canvas.FillRect(c.x - w * 0.5f, c.y - h * 0.5f, w, h, color);
}

}  // namespace sv
