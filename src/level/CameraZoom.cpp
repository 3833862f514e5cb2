/*
 * Closes smooth × deltaTime of the gap per frame, a tenth at 5 and 0.02 s; the clamp stops long
 * frames overshooting.
 */
#include "level/CameraZoom.h"

#include <algorithm>

#include "platform/GameTime.h"

namespace sv {

void CameraZoom::Reflect(FieldVisitor& v) {
    v.Field("zoom", zoom);
    v.Field("normal", normal);
    v.Field("smooth", smooth);
    v.Field("isZoomed", isZoomed);
}

void CameraZoom::Update() {
    float target = static_cast<float>(isZoomed ? zoom : normal);
    fieldOfView += (target - fieldOfView) * std::clamp(smooth * time().deltaTime, 0.0f, 1.0f);
}

}  // namespace sv
