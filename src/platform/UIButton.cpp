/*
 * Hit-tests, draws and fires a canvas button. Contains works on the transform's position and the
 * size in canvas units, which Draw scales to the screen. Click runs the listeners, then the named
 * operation, then the message. In the face, disabled takes precedence over pressed, and art, when
 * set, replaces the plain colored shapes.
 */
#include "platform/UIButton.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/NineSlice.h"
#include "platform/UIOperations.h"
#include "platform/World.h"

namespace sv {

void UIButton::Reflect(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("size", size);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("round", round);
    v.Field("target", target);
    v.Field("message", message);
    v.Field("operation", operation);
    v.Field("argument", argument);
    v.Field("art", art);
    v.Field("pressedArt", pressedArt);
    v.Field("disabledArt", disabledArt);
    v.Field("slice", slice);
    v.Field("focusFirst", focusFirst);
    ReflectSorting(v);
}

bool UIButton::Contains(Vec2 p) const {
    Vec2 c = transform().position();
    // Only size.x counts for a round button, as its diameter: size (80, 40) accepts points up to
    // 40 from the center.
    if (round) return Vec2::Distance(p, c) <= size.x * 0.5f;
    return std::fabs(p.x - c.x) <= size.x * 0.5f && std::fabs(p.y - c.y) <= size.y * 0.5f;
}

void UIButton::Click() {
    // Listeners may deactivate or reconfigure the button; run a stable copy.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener();
    if (!operation.empty()) world().services().Get<UIOperations>().Call(operation, argument);
    if (!message.empty()) {
        // An empty target means the button's own object; when Find returns null, no message is
        // sent.
        GameObject* to = target.empty() ? &gameObject() : world().Find(target);
        if (to) world().SendMessage(*to, message);
    }
}

void UIButton::Draw(DrawContext& context) {
    const Vec2 c = context.CanvasToScreen(transform().position());
    const float w = size.x * context.canvasScale, h = size.y * context.canvasScale;
    DrawFace(context, c, w, h);
    if (!focused) return;
    // The ring's art is a 96 px frame with 32 px corners, drawn 6 canvas px outside the button.
    static const std::vector<float> kRingSlice{32.0f, 32.0f, 32.0f, 32.0f};
    // At canvasScale 2 a 100 x 40 button has a 200 x 80 face and out is 12, so the ring covers 224
    // x 104.
    const float out = 6.0f * context.canvasScale;
    const ArtImage& ring = context.canvas.Art("UI/focus", context.canvasScale);
    NineSlice::Draw(context.canvas, ring, c.x - w * 0.5f - out, c.y - h * 0.5f - out, w + 2.0f * out, h + 2.0f * out,
                    kRingSlice, context.canvasScale, {1.0f, 1.0f, 1.0f, 1.0f});
}

void UIButton::DrawFace(DrawContext& context, Vec2 c, float w, float h) {
    Color color = !interactable ? disabledColor : (pressed ? pressedColor : normalColor);
    if (!art.empty()) {
        const std::string& state = !interactable ? disabledArt : (pressed ? pressedArt : std::string());
        // State art is optional: an empty disabledArt or pressedArt falls back to art, and the
        // state colors are not used as a tint.
        const ArtImage& image = context.canvas.Art(state.empty() ? art : state, context.canvasScale);
        const float left = c.x - w * 0.5f, top = c.y - h * 0.5f;
        if (NineSlice::Valid(slice)) {
            NineSlice::Draw(context.canvas, image, left, top, w, h, slice, context.canvasScale, {1.0f, 1.0f, 1.0f, 1.0f});
        } else {
            // Corners and uv run in the same order, clockwise from the top-left, so the whole
            // picture stretches over the face.
            const Vec2 corners[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
            const Vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
            context.canvas.DrawImage(image, corners, uv, {1.0f, 1.0f, 1.0f, 1.0f});
        }
        return;
    }
    if (round) {
        context.canvas.FillCircle(c.x, c.y, w * 0.5f, color);
    } else {
        context.canvas.FillRect(c.x - w * 0.5f, c.y - h * 0.5f, w, h, color);
        // The outline scales with the canvas but stays at least 1 wide: a canvasScale of 0.2 would
        // give 0.6.
        context.canvas.DrawRectOutline(c.x - w * 0.5f, c.y - h * 0.5f, w, h, std::fmax(1.0f, 3.0f * context.canvasScale),
                                       {1.0f, 1.0f, 1.0f, 0.35f});
    }
}

}  // namespace sv
