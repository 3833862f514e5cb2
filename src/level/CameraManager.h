#pragma once
#include "platform/Component.h"

namespace sv {

class CameraRig;

// The level camera's shake entry points, used by every weapon: a light shake per shot and a
// heavier one per explosion, played as the camera rig's presets 0 and 1.
class CameraManager : public Component {
public:
    static inline CameraManager* current = nullptr;

    std::string_view TypeName() const override { return "CameraManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void Shake();
    void ShakeExplosion();
    CameraRig* rig() const;

    // The rig's numeric boundaries, as the scene sets them.
    float boundLeft = -1e6f, boundRight = 1e6f, boundBottom = -1e6f, boundTop = 1e6f;
    bool useBoundaries = false;
    // Zooming only changes a perspective camera's field of view; ours is orthographic.
    bool needZoom = false;
    float fieldOfView = 60.0f;

    static constexpr int kShotPreset = 0;
    static constexpr int kExplosionPreset = 1;
};

}  // namespace sv
