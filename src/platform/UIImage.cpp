#include "platform/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"

namespace sv {
namespace {

// The part of a rectangle or circle swept clockwise from twelve o'clock, drawn as row runs.
void FillRadial(PixelCanvas& canvas, Vec2 c, float halfW, float halfH, bool round, float fill, Color color) {
    const float sweep = fill * 2.0f * std::numbers::pi_v<float>;
    int y0 = static_cast<int>(std::floor(c.y - halfH)), y1 = static_cast<int>(std::ceil(c.y + halfH));
    int x0 = static_cast<int>(std::floor(c.x - halfW)), x1 = static_cast<int>(std::ceil(c.x + halfW));
    for (int y = y0; y < y1; ++y) {
        int runStart = -1;
        for (int x = x0; x <= x1; ++x) {
            bool inside = false;
            if (x < x1) {
                float dx = static_cast<float>(x) + 0.5f - c.x, dy = static_cast<float>(y) + 0.5f - c.y;
                bool inShape = round ? dx * dx + dy * dy <= halfW * halfW : true;
                // Screen y grows downwards: the angle runs clockwise from straight up.
                float angle = std::atan2(dx, -dy);
                if (angle < 0.0f) angle += 2.0f * std::numbers::pi_v<float>;
                inside = inShape && angle <= sweep;
            }
            if (inside && runStart < 0) runStart = x;
            if (!inside && runStart >= 0) {
                canvas.FillRect(static_cast<float>(runStart), static_cast<float>(y), static_cast<float>(x - runStart), 1.0f, color);
                runStart = -1;
            }
        }
    }
}

}  // namespace

void UIImage::Reflect(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("color", color);
    v.Field("round", round);
    v.Field("fillAmount", fillAmount);
    v.Field("fillMethod", fillMethod);
    ReflectSorting(v);
}

void UIImage::Draw(DrawContext& context) {
    Vec2 c = context.CanvasToScreen(transform().position());
    float w = size.x * context.canvasScale, h = size.y * context.canvasScale;
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == "none" || fill >= 1.0f) {
        if (round) context.canvas.FillCircle(c.x, c.y, w * 0.5f, color);
        else context.canvas.FillRect(c.x - w * 0.5f, c.y - h * 0.5f, w, h, color);
        return;
    }
    if (fill <= 0.0f) return;
    if (fillMethod == "horizontal") {
        context.canvas.FillRect(c.x - w * 0.5f, c.y - h * 0.5f, w * fill, h, color);
    } else if (fillMethod == "vertical") {
        context.canvas.FillRect(c.x - w * 0.5f, c.y + h * 0.5f - h * fill, w, h * fill, color);
    } else {
        FillRadial(context.canvas, c, w * 0.5f, h * 0.5f, round, fill, color);
    }
}

}  // namespace sv
