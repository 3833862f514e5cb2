#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"

namespace sv {

// A ballistic throw: a second after it starts, the object flies to `Target` on an arc whose top
// is kArcHeight above its start.
class ThrowSimulation : public Component {
public:
    static constexpr float kGravity = 9.8f;
    static constexpr float kArcHeight = 5.0f;
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kFlightSeconds = 3.0f;

    std::string_view TypeName() const override { return "ThrowSimulation"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    // The launch velocity from `start` to `target`, or none when the throw cannot be flown (a
    // flight time or speed that is not a finite number). A target above the arc's top is
    // reached on the way down from the top, as if it were level with it.
    static std::optional<Vec2> LaunchVelocity(Vec2 start, Vec2 target);

    ObjectHandle Target;
    // Found by name when the throw begins, if no target was given.
    std::string targetName;

private:
    Routine SimulateProjectile();
};

}  // namespace sv
