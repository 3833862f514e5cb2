#pragma once
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace sv {

// An elevator section: the car stands still while its shaft scrolls past, floor by floor. At
// each stop a door opens and a way starts; once that way has ended the car moves on. After the
// last stop's way the walls that shut the player in go and what comes next is shown.
class Elevator : public Component {
public:
    static constexpr std::string_view TWEEN_GEAR = "GEAR";
    static constexpr std::string_view TWEEN_DOOR_LEFT = "CLOSE_LEFT_ELEVATOR";
    static constexpr std::string_view TWEEN_DOOR_RIGHT = "CLOSE_RIGHT_ELEVATOR";

    std::string_view TypeName() const override { return "Elevator"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // The player is in: 2 s later the car moves.
    void StartElevator();
    // Counted by the shaft: one more floor passed.
    void AddFloor() { ++demFloor; }

    // Play, restart or play backwards the door tweens (both doors).
    void OpenDoors();
    void CloseDoors();

    int numberFloor = 0;                 // stops
    std::vector<int> numberFloorMove;    // per stop: floors to travel to it
    std::vector<int> stDirectionEnemy;   // per stop: 1 left door, 2 right door, 3 both, other none
    bool stMove = false;                 // the car is moving
    int demFloor = 0;                    // floors passed since the last stop
    int numFloorNow = 0;                 // stops reached
    float timeActiveWay = 2.0f;          // from a stop to its way
    float timeMove = 5.0f;               // from a cleared way to moving on
    bool checkEndWay = false;            // waiting for the stop's way to end
    ObjectHandle boundaryLeft;
    ObjectHandle boundaryRight;
    ObjectHandle endWayCamera;           // shown after the last stop's way
    bool startElevator = false;

private:
    void Move();
    void ActiveWayNow();
    bool wayRunning_ = false;  // the stop's way has started, so its end can be waited for
};

}  // namespace sv
