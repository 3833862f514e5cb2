/*
 * Reflect gives the visitor the list of steps as one field.
 */
#include "core/HPPlayerUpgradeContainer.h"

namespace sv {

void HPPlayerUpgradeContainer::Reflect(FieldVisitor& v) { v.Field("hpCharacterUpgrade", hpCharacterUpgrade); }

}  // namespace sv
