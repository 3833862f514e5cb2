#pragma once
#include "platform/Component.h"

namespace sv {

// The level's last safety net: anything moving (a body that falls, an enemy's mover) found more
// than `margin` below the level's bottom (`bottom`, the camera's lowest edge) is taken out of
// play — back to its pool, or destroyed — and counted in `removed`. An enemy its way was waiting
// for is reported as a death of that way, so a walker lost down a pit cannot hold a level up.
// The player is left to the pits' own respawn.
class LevelFloorGuard : public Component {
public:
    static constexpr float kSweepEvery = 0.5f;

    std::string_view TypeName() const override { return "LevelFloorGuard"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    // Delayed step, every half second: one look over the scene.
    void Sweep();

    float bottom = 0.0f;
    float margin = 3.0f;
    int removed = 0;
    int removedCounted = 0;  // of those, the deaths reported to their way
};

}  // namespace sv
