#pragma once
#include "platform/Component.h"

namespace sv {

class Elevator;

// One segment of an elevator shaft. While the car moves every segment scrolls down; one that
// comes into view lifts the next segment of the ring on top of itself, so a few segments make
// a shaft of any height and nothing new is ever made. A segment counts one floor passed as it
// drops below `posMain` (or, if the camera sits so that it is lifted first, as it is lifted)
// and switches off below `posOff`.
class MoveElevatorFloor : public Component {
public:
    std::string_view TypeName() const override { return "MoveElevatorFloor"; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    float speed = 2.0f;
    float direction = -1.0f;     // down
    float floorHeight = 10.6f;   // the segment's height: how far above itself the next one goes
    float width = 12.0f;
    ObjectHandle floor2Active;   // the next segment of the ring
    float posMain = 0.0f;        // y: below it the segment has passed one floor
    float posOff = 0.0f;         // y: below it the segment is out of sight
    bool checkFloor = false;     // this pass's floor has been counted
    Ref<Elevator> elevator;

private:
    void CameIntoView();
    void CountFloor();
    bool inView_ = false;
};

}  // namespace sv
