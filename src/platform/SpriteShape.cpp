#include "platform/SpriteShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

void SpriteShape::WorldBounds(Vec2& min, Vec2& max) const {
    float reach = 0.5f;
    for (const PuppetShape& shape : shapes) {
        float r = std::max({shape.radius, shape.size.x, shape.size.y});
        reach = std::max(reach, shape.position.Length() + r);
        for (Vec2 p : shape.points) reach = std::max(reach, (p + shape.position).Length());
    }
    Vec2 scale = transform().lossyScale();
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
    ReflectSorting(v);
}

void SpriteShape::Awake() { Prepare(); }

bool SpriteShape::Prepare() {
    ready_ = false;
    std::string where = "SpriteShape on \"" + gameObject().name() + "\": ";
    if (!rig.empty()) {
        Engine* engine = Engine::Of(world());
        if (!engine) {
            Log::Error(where + "no resources to load rig \"" + rig + "\" from");
            return false;
        }
        std::string error;
        auto data = PuppetRig::Shared(engine->resources(), rig, error);
        if (!data) {
            Log::Error(where + error);
            return false;
        }
        int index = data->FindPicture(picture);
        if (index < 0) {
            Log::Error(where + "rig \"" + rig + "\" has no picture \"" + picture + "\"");
            return false;
        }
        shapes = data->pictures[static_cast<std::size_t>(index)].shapes;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (auto why = shapes[i].Prepare()) {
            Log::Error(where + "shapes[" + std::to_string(i) + "]." + *why);
            return false;
        }
    }
    ready_ = true;
    return true;
}

void SpriteShape::Draw(DrawContext& context) {
    if (!ready_) return;
    Affine2D m = Affine2D::WorldToCanvas(context.cameraCenter, context.pixelsPerUnit, context.canvas.width(),
                                         context.canvas.height()) *
                 Affine2D::FromTransform(transform()) *
                 Affine2D::TRS({}, 0.0f, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    DrawPuppetShapes(shapes, context.canvas, m, tint);
}

}  // namespace sv
