#pragma once
#include <vector>

#include "platform/Component.h"

namespace sv {

// What a "LockCamera" marker holds besides its tag: the arena the camera stays in until the
// running way ends, and the walls that keep the player inside it meanwhile. The level file
// fills it in from the marker's rectangle and properties.
class ProgressCameraLock : public Component {
public:
    std::string_view TypeName() const override { return "ProgressCameraLock"; }
    void Reflect(FieldVisitor& v) override;

    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;  // world units
    // The way this lock belongs to; it waits, unused, while another runs. 0: whichever runs.
    int way = 0;
    // Hidden until the lock holds, hidden again when it lets go.
    std::vector<ObjectHandle> walls;
};

}  // namespace sv
