/*
 * Gives a field visitor the arena's edges and way by name; walls aren't visited.
 */
#include "enemies/ProgressCameraLock.h"

namespace sv {

void ProgressCameraLock::Reflect(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("bottom", bottom);
    v.Field("top", top);
    v.Field("way", way);
}

}  // namespace sv
