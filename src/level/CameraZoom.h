#pragma once
#include "platform/Component.h"

namespace sv {

// Eases a perspective camera's field of view toward its zoomed or normal value. Our cameras are
// orthographic, so only the value moves; it is kept for scenes that read it.
class CameraZoom : public Component {
public:
    std::string_view TypeName() const override { return "CameraZoom"; }
    void Reflect(FieldVisitor& v) override;
    void Update() override;

    int zoom = 20;
    int normal = 60;
    float smooth = 5.0f;
    bool isZoomed = false;
    float fieldOfView = 60.0f;
};

}  // namespace sv
