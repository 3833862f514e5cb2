#include "level/CameraManager.h"

#include <algorithm>

#include "platform/CameraRig.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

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
    if (useBoundaries) {
        if (CameraRig* r = rig()) r->SetBoundaries(boundLeft, boundRight, boundBottom, boundTop);
    }
}

void CameraManager::OnDestroy() {
    if (current == this) current = nullptr;
}

CameraRig* CameraManager::rig() const { return gameObject().GetComponent<CameraRig>(); }

// A missing rig or preset never stops a shot: the rig logs it and nothing else happens.
void CameraManager::Shake() {
    if (CameraRig* r = rig()) r->Shake(kShotPreset);
}

void CameraManager::ShakeExplosion() {
    if (CameraRig* r = rig()) r->Shake(kExplosionPreset);
}

void CameraManager::LateUpdate() {
    if (!needZoom) return;
    float k = std::clamp(5.0f * time().deltaTime, 0.0f, 1.0f);
    fieldOfView += (20.0f - fieldOfView) * k;
}

}  // namespace sv
