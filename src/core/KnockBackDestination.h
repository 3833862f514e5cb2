#pragma once

namespace sv {

// Where a knock-back pushes the player: away from the box that hit, to just inside the camera
// edge on the far side.
class KnockBackDestination {
public:
    KnockBackDestination() = delete;

    static constexpr float kEdgeMargin = 1.5f;
    static constexpr float kHowlerMargin = 2.0f;

    // An enemy contact box: a box left of the player pushes toward the right camera-edge
    // marker, any other toward the left one.
    static float FromContactBox(float boxX, float playerX, float leftEdgeMarkerX, float rightEdgeMarkerX);
    // The Hell Howler's hit boxes push toward the side their `dirBon` setting names.
    static float FromHowlerBone(bool dirBon, float leftCameraBound, float rightCameraBound);
};

}  // namespace sv
