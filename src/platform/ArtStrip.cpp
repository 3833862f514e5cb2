/*
 * Draws one picture repeated along an object's x axis and reports the box it covers. Draw combines
 * camera and object transform into one matrix, asks the canvas for the picture at the size a cell
 * has on screen, then queues one textured quad for each cell that may be in view. WorldBounds
 * works from the same cell and count, so both describe a row centred on the object.
 */
#include "platform/ArtStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/PuppetRig.h"

namespace sv {

void ArtStrip::Reflect(FieldVisitor& v) {
    v.Field("art", art);
    v.Field("cell", cell);
    v.Field("count", count);
    v.Field("flipX", flipX);
    v.Field("tint", tint);
    ReflectSorting(v);
}

void ArtStrip::WorldBounds(Vec2& min, Vec2& max) const {
    Vec2 scale = transform().lossyScale();
    // A mirrored object has a negative scale; the absolute value keeps min below max.
    Vec2 half{0.5f * cell.x * static_cast<float>(std::max(0, count)) * std::fabs(scale.x),
              0.5f * cell.y * std::fabs(scale.y)};
    Vec2 c = transform().position();
    min = c - half;
    max = c + half;
}

void ArtStrip::Draw(DrawContext& context) {
    if (art.empty() || count <= 0 || cell.x <= 0.0f || cell.y <= 0.0f) return;
    const Affine2D m = Affine2D::WorldToCanvas(context.cameraCenter, context.pixelsPerUnit, context.canvas.width(),
                                               context.canvas.height()) *
                       Affine2D::FromTransform(transform());
    Vec2 natural{64.0f, 64.0f};
    context.canvas.art().NaturalSize(art, natural);
    // Output pixels along the cell's longer side, divided below by the picture's longer side: a
    // 1-unit cell at 128 pixels per unit with a 64-pixel picture asks for scale 2.
    const float across = std::sqrt(std::fabs(m.Determinant())) * std::max(cell.x, cell.y);
    const ArtImage& image = context.canvas.Art(art, across / std::max(1.0f, std::max(natural.x, natural.y)));
    static constexpr Vec2 kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    static constexpr Vec2 kUvFlipped[4] = {{1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    const float left = -0.5f * cell.x * static_cast<float>(count);
    const float step = m.a * cell.x;
    int first = 0, last = count - 1;
    if (std::fabs(step) > 1e-3f) {
        // Cells whose span reaches into the canvas.
        const float x0 = m.Apply({left, 0.0f}).x, width = static_cast<float>(context.canvas.width());
        // With x0 = -250, step = 100 and width = 800, k0 is 2.5 and k1 is 10.5, so cells 1 to 11
        // are queued. A mirrored row has a negative step, hence the swap. When the whole row is
        // out of view, first passes last and nothing is drawn.
        float k0 = (0.0f - x0) / step, k1 = (width - x0) / step;
        if (k0 > k1) std::swap(k0, k1);
        first = std::max(first, static_cast<int>(std::floor(k0)) - 1);
        last = std::min(last, static_cast<int>(std::ceil(k1)));
    }
    const float halfY = 0.5f * cell.y;
    for (int k = first; k <= last; ++k) {
        const float x = left + static_cast<float>(k) * cell.x;
        const Vec2 corners[4] = {m.Apply({x, halfY}), m.Apply({x + cell.x, halfY}), m.Apply({x + cell.x, -halfY}),
                                 m.Apply({x, -halfY})};
        context.canvas.DrawImage(image, corners, flipX ? kUvFlipped : kUv, tint);
    }
}

}  // namespace sv
