/*
 * Scales one picture to the canvas height and tiles it across the width, shifted by the camera's x
 * position. The shift is worked out afresh in each Draw, so no scroll state is kept between
 * frames.
 */
#include "platform/ParallaxArt.h"

#include <cmath>

#include "platform/FieldVisitor.h"

namespace sv {

void ParallaxArt::Reflect(FieldVisitor& v) {
    v.Field("art", art);
    v.Field("factor", factor);
    v.Field("tint", tint);
    ReflectSorting(v);
}

void ParallaxArt::WorldBounds(Vec2& min, Vec2& max) const {
    min = {-1e30f, -1e30f};
    max = {1e30f, 1e30f};
}

void ParallaxArt::Draw(DrawContext& context) {
    if (art.empty()) return;
    Vec2 natural{1920.0f, 1080.0f};
    context.canvas.art().NaturalSize(art, natural);
    const float height = static_cast<float>(context.canvas.height());
    const float width = natural.y > 0.0f ? height * natural.x / natural.y : height;
    // The tile loop steps by width, so a tiny or zero step would take a huge number of draws or
    // never end.
    if (width < 1.0f) return;
    const ArtImage& image = context.canvas.Art(art, height / natural.y);
    // How far the picture has scrolled, in screen pixels, wrapped to one picture's width.
    float offset = std::fmod(context.cameraCenter.x * factor * context.pixelsPerUnit, width);
    // fmod keeps the sign of its input: with width 1000, a scroll of -300 becomes 700, so tiling
    // starts at -700 and the left edge stays covered.
    if (offset < 0.0f) offset += width;
    static constexpr Vec2 kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const float canvasWidth = static_cast<float>(context.canvas.width());
    for (float x = -offset; x < canvasWidth; x += width) {
        const Vec2 corners[4] = {{x, 0.0f}, {x + width, 0.0f}, {x + width, height}, {x, height}};
        context.canvas.DrawImage(image, corners, kUv, tint);
    }
}

}  // namespace sv
