/*
 * Places its object at its recorded start plus a fraction of the camera's travel. Working from the
 * two start positions, not from the last frame, keeps rounding errors from adding up.
 */
#include "platform/ParallaxLayer.h"

#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void ParallaxLayer::Start() {
    start_ = transform().position();
    if (Camera2D* cam = world().FindObjectOfType<Camera2D>()) {
        cameraStart_ = cam->transform().position();
        started_ = true;
    }
}

void ParallaxLayer::LateUpdate() {
    Camera2D* cam = world().FindObjectOfType<Camera2D>();
    if (!cam) return;
    // Start found no camera, so travel counts from here.
    if (!started_) {
        cameraStart_ = cam->transform().position();
        started_ = true;
    }
    Vec2 moved = cam->transform().position() - cameraStart_;
    transform().SetPosition(start_ + Vec2{moved.x * factorX, moved.y * factorY});
}

}  // namespace sv
