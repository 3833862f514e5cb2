/*
 * Picks the x a knock-back ends at by choosing a camera edge and stepping inward from it by a
 * margin.
 */
#include "core/KnockBackDestination.h"

namespace sv {

float KnockBackDestination::FromContactBox(float boxX, float playerX, float leftEdgeMarkerX, float rightEdgeMarkerX) {
    // With markers at -8 and 8, a box left of the player gives 6.5; one level with or right of the
    // player gives -6.5.
    return boxX < playerX ? rightEdgeMarkerX - kEdgeMargin : leftEdgeMarkerX + kEdgeMargin;
}

float KnockBackDestination::FromHowlerBone(bool dirBon, float leftCameraBound, float rightCameraBound) {
    return dirBon ? leftCameraBound + kHowlerMargin : rightCameraBound - kHowlerMargin;
}

}  // namespace sv
