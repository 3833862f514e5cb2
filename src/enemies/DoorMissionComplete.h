#pragma once
#include "platform/Component.h"

namespace sv {

// On the exit door: once the player can see the door the way arrow has done its job, so it
// is hidden each time the door comes into view.
class DoorMissionComplete : public Component {
public:
    std::string_view TypeName() const override { return "DoorMissionComplete"; }
    void OnEnable() override;
    void Update() override;

private:
    bool inView_ = false;
};

}  // namespace sv
