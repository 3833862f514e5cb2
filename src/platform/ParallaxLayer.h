#pragma once
#include "platform/Component.h"

namespace sv {

// A background layer that lags the camera: at factor 0 it stays put in the world, at factor 1
// it travels with the camera, in between it drifts as a distant hill would.
class ParallaxLayer : public Component {
public:
    std::string_view TypeName() const override { return "ParallaxLayer"; }
    void Reflect(FieldVisitor& v) override {
        v.Field("factorX", factorX);
        v.Field("factorY", factorY);
    }
    void Start() override;
    void LateUpdate() override;

    float factorX = 0.5f;
    float factorY = 0.0f;

private:
    Vec2 start_{};
    Vec2 cameraStart_{};
    bool started_ = false;
};

}  // namespace sv
