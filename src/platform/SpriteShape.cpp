/*
 * Draws a sprite from one of three sources: an art image, a picture borrowed from a rig, or the
 * component's own shapes. Prepare settles which one applies, art before rig before shapes, and
 * sets ready_; until that succeeds Draw does nothing. Art takes its size from artSize_, which
 * Prepare fills and both DrawArt and WorldBounds read, so a change to art or size needs another
 * Prepare.
 */
#include "platform/SpriteShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/World.h"

namespace sv {

void SpriteShape::WorldBounds(Vec2& min, Vec2& max) const {
    if (!art.empty()) {
        Vec2 scale = transform().lossyScale();
        // Mirroring by a negative scale would swap min and max, hence the absolute values.
        Vec2 half{0.5f * artSize_.x * std::fabs(scale.x), 0.5f * artSize_.y * std::fabs(scale.y)};
        // Turned, the picture stays inside the circle round its corners.
        float reach = transform().rotation() == 0.0f ? 0.0f : half.Length();
        Vec2 c = transform().position();
        min = c - (reach > 0.0f ? Vec2{reach, reach} : half);
        max = c + (reach > 0.0f ? Vec2{reach, reach} : half);
        // A tiled strip has no end along x, so only its height can put it out of view.
        if (tileX) {
            min.x = -1e30f;
            max.x = 1e30f;
        }
        return;
    }
    // The starting value gives a sprite without shapes a box one unit wide before scaling.
    float reach = 0.5f;
    for (const PuppetShape& shape : shapes) {
        // Generous on purpose of simplicity: a shape at (1, 0) with size (2, 1) and no radius
        // gives 1 + 2 = 3.
        float r = std::max({shape.radius, shape.size.x, shape.size.y});
        reach = std::max(reach, shape.position.Length() + r);
        for (Vec2 p : shape.points) reach = std::max(reach, (p + shape.position).Length());
    }
    Vec2 scale = transform().lossyScale();
    // The larger axis scale keeps the circle big enough when the object is stretched unevenly.
    reach *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vec2 c = transform().position();
    min = c - Vec2{reach, reach};
    max = c + Vec2{reach, reach};
}

void SpriteShape::Reflect(FieldVisitor& v) {
    v.Field("shapes", shapes);
    v.Field("rig", rig);
    v.Field("picture", picture);
    v.Field("tint", tint);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("art", art);
    v.Field("size", size);
    v.Field("tileX", tileX);
    ReflectSorting(v);
}

void SpriteShape::Preload() { preparedEarly_ = Prepare(); }

void SpriteShape::Awake() {
    // Runs when Preload was not called, and again when it was called but failed.
    if (!preparedEarly_) Prepare();
}

bool SpriteShape::Prepare() {
    // Cleared first, so a failure further down leaves the sprite undrawn.
    ready_ = false;
    auto where = [this] { return "SpriteShape on \"" + gameObject().name() + "\": "; };
    if (!art.empty()) {
        artSize_ = size;
        // One missing side is enough to drop both: size (3, 0) with a 64 by 128 px picture becomes
        // 1 by 2 units. Without an engine the 64 px default stands, giving 1 by 1.
        if (artSize_.x <= 0.0f || artSize_.y <= 0.0f) {
            Vec2 natural{64.0f, 64.0f};
            if (Engine* engine = Engine::Of(world())) engine->renderer().canvas().art().NaturalSize(art, natural);
            artSize_ = natural * (1.0f / 64.0f);
        }
        ready_ = true;
        return true;
    }
    if (!rig.empty()) {
        Engine* engine = Engine::Of(world());
        if (!engine) {
            Log::Error(where() + "no resources to load rig \"" + rig + "\" from");
            return false;
        }
        std::string error;
        auto data = PuppetRig::Shared(engine->resources(), rig, error);
        if (!data) {
            Log::Error(where() + error);
            return false;
        }
        int index = data->FindPicture(picture);
        if (index < 0) {
            Log::Error(where() + "rig \"" + rig + "\" has no picture \"" + picture + "\"");
            return false;
        }
        // Replaces any shapes set on this component. The loop below then prepares this copy, not
        // the rig's own elements.
        shapes = data->pictures[static_cast<std::size_t>(index)].shapes;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (auto why = shapes[i].Prepare()) {
            Log::Error(where() + "shapes[" + std::to_string(i) + "]." + *why);
            return false;
        }
    }
    ready_ = true;
    return true;
}

void SpriteShape::Draw(DrawContext& context) {
    if (!ready_) return;
    // Applied right to left: the flip mirrors about the object's own origin, then the object's
    // transform places it in the world, then the camera maps it to pixels.
    Affine2D m = Affine2D::WorldToCanvas(context.cameraCenter, context.pixelsPerUnit, context.canvas.width(),
                                         context.canvas.height()) *
                 Affine2D::FromTransform(transform()) *
                 Affine2D::TRS({}, 0.0f, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    if (!art.empty()) DrawArt(context, m);
    else DrawPuppetShapes(shapes, context.canvas, m, tint);
}

void SpriteShape::DrawArt(DrawContext& context, const Affine2D& toScreen) {
    const Vec2 half = artSize_ * 0.5f;
    // Rasterised for the size it covers on screen, so a scaled-up sprite stays sharp.
    const float across = std::sqrt(std::fabs(toScreen.Determinant())) * std::max(artSize_.x, artSize_.y);
    Vec2 natural{64.0f, 64.0f};
    context.canvas.art().NaturalSize(art, natural);
    // For a 2 by 2 unit sprite at 100 px a unit, across is 200; a 64 px picture then gives 200 /
    // 64 = 3.125. The inner max avoids dividing by zero.
    const float scale = across / std::max(1.0f, std::max(natural.x, natural.y));
    const ArtImage& image = context.canvas.Art(art, scale);
    static constexpr Vec2 kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Without tiling the loop below runs once, for tile 0 at the object's own place.
    int first = 0, last = 0;
    if (tileX) {
        // The tiles that reach into the view, along the object's own x axis (mirrored or not).
        const float step = toScreen.a * artSize_.x;
        // Also reached when the object is turned a quarter, where the step along the screen's x is
        // about zero and the divisions below would blow up.
        if (std::fabs(step) < 1.0f) return;
        const float origin = toScreen.tx, width = static_cast<float>(context.canvas.width());
        // The tile numbers whose centres fall on the left and right canvas edges. With step 100,
        // origin 250 and width 800 they are -2.5 and 5.5, so tiles -4 to 7 are drawn; the spare
        // ones cover tiles that reach in from outside. A mirrored object has a negative step,
        // hence min and max.
        const float k0 = -origin / step, k1 = (width - origin) / step;
        first = static_cast<int>(std::floor(std::min(k0, k1))) - 1;
        last = static_cast<int>(std::ceil(std::max(k0, k1))) + 1;
        // Caps the work at 513 images when tiles are tiny on screen.
        last = std::min(last, first + 512);
    }
    for (int k = first; k <= last; ++k) {
        const float dx = static_cast<float>(k) * artSize_.x;
        const Vec2 corners[4] = {toScreen.Apply({dx - half.x, half.y}), toScreen.Apply({dx + half.x, half.y}),
                                 toScreen.Apply({dx + half.x, -half.y}), toScreen.Apply({dx - half.x, -half.y})};
        context.canvas.DrawImage(image, corners, kUv, tint);
    }
}

}  // namespace sv
