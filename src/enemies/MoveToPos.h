#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// Moves its object back and forth in a straight line between two ends at `speed` units per
// second, turning at each end without overshooting. The ends are offsets from where the object
// was placed, so a platform copied elsewhere in a level keeps its run.
class MoveToPos : public Component {
public:
    static constexpr float kArrived = 1e-10f;  // squared distance

    std::string_view TypeName() const override { return "MoveToPos"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    Vec2 posLeft{0.0f, 0.0f};
    Vec2 posRight{4.0f, 0.0f};
    float speed = 1.0f;
    bool isEnable = true;
    bool isMoveLeft = false;

private:
    Vec2 origin_{};
};

}  // namespace sv
