/*
 * Passes the list of ammunition steps to the visitor as one field.
 */
#include "core/AmmoUpgradeContainer.h"

namespace sv {

void AmmoUpgradeContainer::Reflect(FieldVisitor& v) { v.Field("listAmmoUpgrade", listAmmoUpgrade); }

}  // namespace sv
