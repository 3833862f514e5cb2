/*
 * Reflect gives the visitor the gun list as one field.
 */
#include "core/GunsContainer.h"

namespace sv {

void GunsContainer::Reflect(FieldVisitor& v) { v.Field("guns", guns); }

}  // namespace sv
