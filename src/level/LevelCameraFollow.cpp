#include "level/LevelCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera2D.h"
#include "platform/CameraRig.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMovement.h"

namespace sv {
namespace {

constexpr float kCanvasWidth = 1920.0f;
constexpr float kCanvasHeight = 1080.0f;

}  // namespace

void LevelCameraFollow::Reflect(FieldVisitor& v) {
    v.Field("bandUp", bandUp);
    v.Field("bandDown", bandDown);
    v.Field("lookAhead", lookAhead);
    v.Field("lookSpeed", lookSpeed);
    v.Field("safeMinX", safeMinX);
    v.Field("safeMaxX", safeMaxX);
}

void LevelCameraFollow::Follow(GameObject& player) {
    player_ = player.handle();
    GameObject* focus = focus_.Get();
    if (!focus) {
        focus = &world().CreateObject("CameraFocus");
        focus_ = focus->handle();
    }
    const Vec2 at = player.transform().position();
    holdY_ = at.y;
    look_ = 0.0f;
    started_ = false;
    focus->transform().SetPosition(FocusFor(at, 0.0f));
    started_ = true;
    if (CameraRig* rig = gameObject().GetComponent<CameraRig>()) {
        rig->RemoveTarget(player);
        rig->AddTarget(*focus);
        rig->CenterOnTargets();
    }
}

Vec2 LevelCameraFollow::FocusFor(Vec2 p, float dt) {
    GameObject* player = player_.Get();
    const auto* m = player ? player->GetComponent<PlayerMovement>() : nullptr;
    const bool grounded = m && m->isGrounded();
    // Height: a landing sets it; in the air only leaving the band moves it.
    if (grounded || !m) holdY_ = p.y;
    else if (p.y > holdY_ + bandUp) holdY_ = p.y - bandUp;
    else if (p.y < holdY_ - bandDown) holdY_ = p.y + bandDown;

    // Look ahead where the player runs, or faces while standing; the swing is gradual, so a
    // turn to shoot behind does not whip the view round.
    int side = 1;
    if (m) side = m->isMoving ? (m->isMoveLeft ? -1 : 1) : (m->faceIsLeft ? -1 : 1);
    const float want = lookAhead * static_cast<float>(side);
    if (!started_) look_ = want;
    const float step = lookSpeed * dt;
    look_ += std::clamp(want - look_, -step, step);

    float x = p.x + look_;
    // Between the thumbs: the camera centre that keeps the player's point inside the band.
    const Camera2D* camera = gameObject().GetComponent<Camera2D>();
    const float unitsPerPixel = 2.0f * (camera ? camera->orthographicSize : 5.0f) / kCanvasHeight;
    const float half = kCanvasWidth * 0.5f;
    x = std::clamp(x, p.x - (safeMaxX - half) * unitsPerPixel, p.x + (half - safeMinX) * unitsPerPixel);
    return {x, holdY_};
}

void LevelCameraFollow::LateUpdate() {
    GameObject* player = player_.Get();
    GameObject* focus = focus_.Get();
    if (!player || !focus || player->destroyPending()) return;
    focus->transform().SetPosition(FocusFor(player->transform().position(), time().deltaTime));
}

}  // namespace sv
