/*
 * Passes the whole ammunition list to the visitor as one field.
 */
#include "core/AmmoContainer.h"

namespace sv {

void AmmoContainer::Reflect(FieldVisitor& v) { v.Field("ammos", ammos); }

}  // namespace sv
