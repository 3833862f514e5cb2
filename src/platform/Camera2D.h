#pragma once
#include "platform/Component.h"

namespace sv {

// The view of the world: centred on its object, showing orthographicSize world units above and
// below the centre.
class Camera2D : public Component {
public:
    std::string_view TypeName() const override { return "Camera2D"; }
    void Reflect(FieldVisitor& v) override {
        v.Field("orthographicSize", orthographicSize);
        v.Field("backgroundColor", backgroundColor);
    }

    float orthographicSize = 5.0f;
    Color backgroundColor{0.09f, 0.11f, 0.16f, 1.0f};
};

}  // namespace sv
