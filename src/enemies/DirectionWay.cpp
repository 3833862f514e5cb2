/*
 * Stores the marker's direction as an int and converts it back to the enum only when reading.
 */
#include "enemies/DirectionWay.h"

namespace sv {

void DirectionWay::Reflect(FieldVisitor& v) {
    int direction = static_cast<int>(wayDirection);
    v.Field("wayDirection", direction);
    if (v.IsReading()) wayDirection = static_cast<Way::Direction>(direction);
}

}  // namespace sv
