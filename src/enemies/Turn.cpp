/*
 * Exposes a turn's settings, nested entries included, to a field visitor by name.
 */
#include "enemies/Turn.h"

namespace sv {

void Turn::Reflect(FieldVisitor& v) {
    v.Field("timeStartTurn", timeStartTurn);
    v.Field("Enemy", Enemy);
    v.Field("delay", delay);
    v.Field("isEndTurn", isEndTurn);
}

}  // namespace sv
