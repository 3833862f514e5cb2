/*
 * Names the table's one member for whichever visitor walks it.
 */
#include "core/EnemyContainer.h"

namespace sv {

void EnemyContainer::Reflect(FieldVisitor& v) { v.Field("enemys", enemys); }

}  // namespace sv
