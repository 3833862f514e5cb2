#pragma once
#include "platform/Component.h"

namespace sv {

class Elevator;

// The elevator's entrance: its doors open when the section first comes into view; when the
// player's hit box first steps in, the doors close behind them, the walls come up and the car
// starts.
class CheckStartElevator : public Component {
public:
    std::string_view TypeName() const override { return "CheckStartElevator"; }
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    Ref<Elevator> elevator;
    ObjectHandle boundaryLeft;
    ObjectHandle boundaryRight;
    bool checkElevator = false;  // the player has stepped in

private:
    bool seen_ = false;
};

}  // namespace sv
