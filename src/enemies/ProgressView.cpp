/*
 * Tests a world-space box against the rectangle the camera shows, built from the camera's
 * orthographic size and the render canvas's aspect, with 16:9 used when there is no engine or the
 * canvas has no height.
 */
#include "enemies/ProgressView.h"

#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/World.h"

namespace sv {

bool ProgressView::Overlaps(const World& world, Vec2 min, Vec2 max) {
    Camera2D* camera = world.FindObjectOfType<Camera2D>();
    if (!camera) return false;
    float halfHeight = camera->orthographicSize;
    float aspect = 16.0f / 9.0f;
    if (Engine* e = Engine::Of(world)) {
        const RenderCanvas& canvas = e->renderer().canvas();
        if (canvas.height() > 0) aspect = static_cast<float>(canvas.width()) / static_cast<float>(canvas.height());
    }
    // A half height of 5 on a 1920 by 1080 canvas gives a half width of about 8.89.
    Vec2 half{halfHeight * aspect, halfHeight};
    Vec2 c = camera->transform().position();
    // Boxes that only touch the edge count as overlapping, which also lets a single point be
    // tested.
    return !(max.x < c.x - half.x || min.x > c.x + half.x || max.y < c.y - half.y || min.y > c.y + half.y);
}

}  // namespace sv
