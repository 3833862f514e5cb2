/*
 * Takes real time away from frames while a hold lasts: a 0.05 s hold met by a 0.02 s frame returns
 * 0 and leaves 0.03 s.
 */
#include "platform/FrameHold.h"

#include <algorithm>
#include <cmath>

namespace sv {

void FrameHold::Request(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    remaining_ = std::max(remaining_, std::min(seconds, kLongest));
}

double FrameHold::Absorb(double realSeconds) {
    if (!(realSeconds > 0.0)) return 0.0;
    const double held = std::min(remaining_, realSeconds);
    remaining_ -= held;
    return realSeconds - held;
}

}  // namespace sv
