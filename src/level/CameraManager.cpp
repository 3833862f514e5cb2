/*
 * Fronts the camera rig for the level: shakes, cinematics, following and view limits. Shakes first
 * ask the player's setting, and calls that need a rig do nothing without one. Locking or unlocking
 * an arena only sets a goal; Update then moves the limits in now_ towards goal_ and hands them to
 * the rig each frame until all four sides arrive.
 */
#include "level/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "core/FeedbackSettings.h"
#include "core/LevelSession.h"
#include "level/LevelCameraFollow.h"
#include "platform/CameraRig.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void CameraManager::Reflect(FieldVisitor& v) {
    v.Field("boundLeft", boundLeft);
    v.Field("boundRight", boundRight);
    v.Field("boundBottom", boundBottom);
    v.Field("boundTop", boundTop);
    v.Field("useBoundaries", useBoundaries);
    v.Field("needZoom", needZoom);
}

void CameraManager::Awake() {
    current = this;
    world().services().Register<LevelCamera>(*this);
    if (useBoundaries) {
        // Without boundaries the rig keeps the limits it already has.
        const Bounds b = LevelBounds();
        if (CameraRig* r = rig()) r->SetBoundaries(b.left, b.right, b.bottom, b.top);
    }
}

void CameraManager::OnDestroy() {
    // Another manager may have become current in the meantime; its pointer must survive this one's
    // end.
    if (current == this) current = nullptr;
    world().services().Unregister<LevelCamera>(*this);
}

CameraRig* CameraManager::rig() const { return gameObject().GetComponent<CameraRig>(); }

// A missing rig or preset never stops a shot: the rig logs it and nothing else happens.
void CameraManager::Shake() {
    if (!FeedbackSettings::ScreenShake()) return;
    if (CameraRig* r = rig()) r->Shake(kShotPreset);
}

void CameraManager::ShakeExplosion() {
    if (!FeedbackSettings::ScreenShake()) return;
    if (CameraRig* r = rig()) r->Shake(kExplosionPreset);
}

// The explosion preset is tuned for a rocket's blast; others scale its strength by their reach
// (a small missile's is gentler, a grenade's harder), within limits that keep the view readable.
void CameraManager::ShakeBlast(float radius) {
    if (!FeedbackSettings::ScreenShake()) return;
    CameraRig* r = rig();
    if (!r) return;
    // Guards the index used below, since the preset is read here and not just named to the rig.
    if (kExplosionPreset >= static_cast<int>(r->shakePresets.size())) {
        r->Shake(kExplosionPreset);  // logs the missing preset
        return;
    }
    // Half a rocket's radius gives 0.5, raised to 0.6: amplitude falls to 60% but duration only to
    // about 77%, its square root. Three times the radius is held at 2.
    const float scale = std::clamp(radius / kRocketBlastRadius, 0.6f, 2.0f);
    // A copy, stored under its own slot below, so scaling never builds up in the explosion preset.
    CameraRig::ShakePreset blast = r->shakePresets[static_cast<std::size_t>(kExplosionPreset)];
    blast.amplitude = blast.amplitude * scale;
    blast.duration *= std::sqrt(scale);
    r->SetShakePreset(kBlastPreset, blast);
    r->Shake(kBlastPreset);
}

void CameraManager::ShakePreset(int preset) {
    if (!FeedbackSettings::ScreenShake()) return;
    if (CameraRig* r = rig()) r->Shake(preset);
}

void CameraManager::PlayCinematic(GameObject& lookAt, float zoom) {
    CameraRig* r = rig();
    if (!r) return;
    CameraRig::CinematicStep look;
    look.object = lookAt.handle();
    look.easeInDuration = kCinematicEaseSeconds;
    look.holdDuration = kCinematicHoldSeconds;
    look.orthographicSize = zoom;
    r->PlayCinematic({look});
}

void CameraManager::StopCinematic() {
    if (CameraRig* r = rig()) r->StopCinematic();
}

void CameraManager::FollowPlayer(bool follow) {
    CameraRig* r = rig();
    if (!r) return;
    auto* focus = gameObject().GetComponent<LevelCameraFollow>();
    GameObject* followed = focus ? focus->focus() : nullptr;
    // The follow component's focus comes first; the session's player is used when there is no such
    // component or it has no focus.
    if (!followed) followed = world().services().Get<LevelSession>().PlayerTransform();
    if (!followed) return;
    // Removed in both cases, so that asking twice to follow does not list the target twice.
    r->RemoveTarget(*followed);
    if (follow) r->AddTarget(*followed);
}

CameraManager::Bounds CameraManager::LevelBounds() const {
    // Margins apply to the sides only; bottom and top are used as given. The huge values below
    // stand for no limit.
    if (useBoundaries) return {boundLeft - safeMarginLeft, boundRight + safeMarginRight, boundBottom, boundTop};
    return {-1e6f, 1e6f, -1e6f, 1e6f};
}

void CameraManager::LockArena(float left, float right, float bottom, float top) {
    CameraRig* r = rig();
    if (!r) return;
    // A glide under way continues from where it has got to; otherwise it starts at the rig's
    // present limits.
    if (!gliding_) now_ = {r->boundLeft, r->boundRight, r->boundBottom, r->boundTop};
    // Unbounded sides start from where the view is, or the glide would take an age.
    Vec2 half = r->HalfExtents();
    Vec2 at = r->transform().position();
    // For a view centred at x 10 with half width 8, an open left side starts at 1 and an open
    // right side at 19, one unit outside the view.
    now_.left = std::max(now_.left, at.x - half.x - 1.0f);
    now_.right = std::min(now_.right, at.x + half.x + 1.0f);
    now_.bottom = std::max(now_.bottom, at.y - half.y - 1.0f);
    now_.top = std::min(now_.top, at.y + half.y + 1.0f);
    goal_ = {left - safeMarginLeft, right + safeMarginRight, bottom, top};
    arenaLocked_ = true;
    gliding_ = true;
}

void CameraManager::UnlockArena() {
    CameraRig* r = rig();
    // Cleared before the rig check, so the lock ends even without a rig.
    arenaLocked_ = false;
    if (!r) return;
    if (!gliding_) now_ = {r->boundLeft, r->boundRight, r->boundBottom, r->boundTop};
    goal_ = LevelBounds();
    gliding_ = true;
}

void CameraManager::Update() {
    if (!gliding_) return;
    CameraRig* r = rig();
    if (!r) {
        gliding_ = false;
        return;
    }
    // The exponential makes the glide independent of frame rate: one step with rate times time
    // 0.1, or two of 0.05, both leave about 90.5% of the distance.
    float k = 1.0f - std::exp(-arenaGlideRate * time().deltaTime);
    bool done = true;
    auto glide = [&](float& value, float goal) {
        value += (goal - value) * k;
        // Each step covers only a share of what remains, so the last hundredth is closed by a
        // snap. One side still moving keeps the whole glide going.
        if (std::fabs(goal - value) < 0.01f) value = goal;
        else done = false;
    };
    glide(now_.left, goal_.left);
    glide(now_.right, goal_.right);
    glide(now_.bottom, goal_.bottom);
    glide(now_.top, goal_.top);
    // Cleared before the limits are handed over, yet this frame's final values still reach the
    // rig.
    if (done) gliding_ = false;
    r->SetBoundaries(now_.left, now_.right, now_.bottom, now_.top);
    if (!arenaLocked_ && done && !useBoundaries) r->SetUseBoundaries(false);
}

void CameraManager::LateUpdate() {
    if (!needZoom) return;
    // The clamp stops a long frame from overshooting 20: at 0.02 s a value of 30 moves to 29, and
    // from 0.2 s upwards it lands on 20.
    float k = std::clamp(5.0f * time().deltaTime, 0.0f, 1.0f);
    fieldOfView += (20.0f - fieldOfView) * k;
}

}  // namespace sv
