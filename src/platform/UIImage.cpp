/*
 * Draws a UI panel, choosing the method from its art, slice, shape and fill. Draw converts
 * position and size to screen pixels, narrows the shown part to a range of fractions for straight
 * fills, and takes the first path that fits: nine-slice, textured fan, textured quad, coloured
 * fan, circle or rectangle. Radial fills get their points from RadialOutline, which writes into
 * fixed arrays supplied by Draw.
 */
#include "platform/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/NineSlice.h"

namespace sv {
namespace {

// RadialOutline writes at most 1 centre, 49 edge points and 4 corners, 54 in all, which fits the
// kSweepSteps + 8 = 56 slots Draw gives it. Fan indices are bytes, so the point count must also
// stay within 256.
constexpr int kSweepSteps = 48;

// The outline of the part of a rectangle or ellipse swept clockwise from twelve o'clock, as a
// fan round the centre (first point). A rectangle's corners are kept where the sweep passes them.
int RadialOutline(Vec2 c, float halfW, float halfH, bool round, float fill, Vec2* out) {
    const float sweep = fill * 2.0f * std::numbers::pi_v<float>;
    auto edge = [&](float angle) {
        // Screen y grows downwards: clockwise from straight up.
        float dx = std::sin(angle), dy = -std::cos(angle);
        if (round) return Vec2{c.x + dx * halfW, c.y + dy * halfH};
        // Stretches the ray until it meets the nearer side. With halves 50 and 30, straight up has
        // dx 0, so the limits are 1e30 and 30 and the point lies 30 above the centre. The 1e-6
        // test avoids dividing by zero.
        float reach = std::min(std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : 1e30f,
                               std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : 1e30f);
        return Vec2{c.x + dx * reach, c.y + dy * reach};
    };
    int n = 0;
    out[n++] = c;
    // Clockwise angles of the top-right, bottom-right, bottom-left and top-left corners; for a
    // square 45, 135, 225 and 315 degrees. They must rise, as the loop below takes them in turn.
    const float corners[4] = {std::atan2(halfW, halfH), std::numbers::pi_v<float> - std::atan2(halfW, halfH),
                              std::numbers::pi_v<float> + std::atan2(halfW, halfH),
                              2.0f * std::numbers::pi_v<float> - std::atan2(halfW, halfH)};
    int corner = 0;
    for (int i = 0; i <= kSweepSteps; ++i) {
        float angle = sweep * static_cast<float>(i) / kSweepSteps;
        while (!round && corner < 4 && corners[corner] < angle) out[n++] = edge(corners[corner++]);
        out[n++] = edge(angle);
    }
    return n;
}

}  // namespace

void UIImage::Reflect(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("color", color);
    v.Field("round", round);
    v.Field("fillAmount", fillAmount);
    v.Field("fillMethod", fillMethod);
    v.Field("art", art);
    v.Field("slice", slice);
    ReflectSorting(v);
}

void UIImage::Draw(DrawContext& context) {
    Vec2 c = context.CanvasToScreen(transform().position());
    float w = size.x * context.canvasScale, h = size.y * context.canvasScale;
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == "none") fill = 1.0f;
    if (fill <= 0.0f) return;
    // The part shown, as fractions of the whole from its top-left corner.
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    // A horizontal fill keeps the left part and a vertical one the bottom: at 0.25 the vertical
    // range runs from 0.75 to 1.
    if (fill < 1.0f && fillMethod == "horizontal") u1 = fill;
    else if (fill < 1.0f && fillMethod == "vertical") v0 = 1.0f - fill;
    // Any other method name except "none" is drawn as radial.
    const bool radial = fill < 1.0f && fillMethod != "horizontal" && fillMethod != "vertical";
    const float left = c.x - w * 0.5f, top = c.y - h * 0.5f;

    if (!art.empty()) {
        const ArtImage& image = context.canvas.Art(art, context.canvasScale);
        if (!radial && NineSlice::Valid(slice)) {
            NineSlice::Draw(context.canvas, image, left + u0 * w, top + v0 * h, (u1 - u0) * w, (v1 - v0) * h, slice,
                            context.canvasScale, color);
            return;
        }
        if (radial) {
            Vec2 points[kSweepSteps + 8], uv[kSweepSteps + 8];
            int n = RadialOutline(c, w * 0.5f, h * 0.5f, round, fill, points);
            // Texture coordinates come from each point's place in the full rectangle, so the
            // picture is uncovered by the sweep, not squeezed into it. The lower bound keeps a
            // zero size from dividing by zero.
            for (int i = 0; i < n; ++i) uv[i] = {(points[i].x - left) / std::max(w, 1e-3f), (points[i].y - top) / std::max(h, 1e-3f)};
            context.canvas.DrawImagePolygon(image, points, uv, n, color);
            return;
        }
        const Vec2 corners[4] = {{left + u0 * w, top + v0 * h}, {left + u1 * w, top + v0 * h},
                                 {left + u1 * w, top + v1 * h}, {left + u0 * w, top + v1 * h}};
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        context.canvas.DrawImage(image, corners, uv, color);
        return;
    }
    if (radial) {
        Vec2 points[kSweepSteps + 8];
        int n = RadialOutline(c, w * 0.5f, h * 0.5f, round, fill, points);
        // Drawn as the fan it is: past half a turn the outline is no longer convex.
        std::uint8_t fan[3 * (kSweepSteps + 8)];
        int k = 0;
        // Each triangle joins the centre, point 0, to two neighbouring outline points: (0,1,2),
        // (0,2,3) and so on. 54 points give 52 triangles, or 156 indices of the 168 available.
        for (int i = 1; i + 1 < n; ++i) {
            fan[k++] = 0;
            fan[k++] = static_cast<std::uint8_t>(i);
            fan[k++] = static_cast<std::uint8_t>(i + 1);
        }
        context.canvas.FillTriangles(points, n, fan, k, color);
        return;
    }
    if (round && fill >= 1.0f) {
        context.canvas.FillCircle(c.x, c.y, w * 0.5f, color);
        return;
    }
    context.canvas.FillRect(left + u0 * w, top + v0 * h, (u1 - u0) * w, (v1 - v0) * h, color);
}

}  // namespace sv
