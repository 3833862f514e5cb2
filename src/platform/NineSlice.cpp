/*
 * Checks a set of insets and draws a picture as up to nine textured quads. Draw works out four cut
 * positions per axis, once in output pixels and once as fractions of the picture, and each cell
 * takes its corners from the same row and column of both. It reads insets[0] to insets[3]
 * unchecked, so Valid must have passed first.
 */
#include "platform/NineSlice.h"

#include <algorithm>
#include <cmath>

#include "platform/ArtLibrary.h"
#include "platform/RenderCanvas.h"

namespace sv {

bool NineSlice::Valid(const std::vector<float>& insets) {
    if (insets.size() != 4) return false;
    return std::all_of(insets.begin(), insets.end(), [](float v) { return std::isfinite(v) && v >= 0.0f; });
}

void NineSlice::Draw(RenderCanvas& canvas, const ArtImage& image, float left, float top, float width, float height,
                     const std::vector<float>& insets, float scale, Color tint) {
    if (width <= 0.0f || height <= 0.0f) return;
    const Vec2 natural{std::max(image.natural.x, 1.0f), std::max(image.natural.y, 1.0f)};
    // Insets wider than the picture itself are cut back to it.
    const float l = std::min(insets[0], natural.x), r = std::min(insets[2], natural.x - l);
    // The bottom inset gets only what the top one leaves: on a picture 100 high, 70 and 50 become
    // 70 and 30.
    const float t = std::min(insets[1], natural.y), b = std::min(insets[3], natural.y - t);
    // The smaller ratio serves both axes, so corners keep their proportions. With l + r = 40,
    // scale 2 and width 60, fit is 60 / 80 = 0.75 and the side columns fill the whole width.
    float fit = 1.0f;
    if ((l + r) * scale > width) fit = std::min(fit, width / ((l + r) * scale));
    if ((t + b) * scale > height) fit = std::min(fit, height / ((t + b) * scale));
    // Cells meet on whole pixels: edges inside a pixel leave a faint seam where two cells each
    // cover part of it.
    const float xs[4] = {std::round(left), std::round(left + l * scale * fit), std::round(left + width - r * scale * fit),
                         std::round(left + width)};
    const float ys[4] = {std::round(top), std::round(top + t * scale * fit), std::round(top + height - b * scale * fit),
                         std::round(top + height)};
    const float us[4] = {0.0f, l / natural.x, 1.0f - r / natural.x, 1.0f};
    const float vs[4] = {0.0f, t / natural.y, 1.0f - b / natural.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A zero inset, rounding or a shrunk fit can leave a cell with no area.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            if (us[col + 1] <= us[col] || vs[row + 1] <= vs[row]) continue;
            const Vec2 corners[4] = {{xs[col], ys[row]}, {xs[col + 1], ys[row]}, {xs[col + 1], ys[row + 1]},
                                     {xs[col], ys[row + 1]}};
            const Vec2 uv[4] = {{us[col], vs[row]}, {us[col + 1], vs[row]}, {us[col + 1], vs[row + 1]},
                                {us[col], vs[row + 1]}};
            canvas.DrawImage(image, corners, uv, tint);
        }
    }
}

}  // namespace sv
