/*
 * Reflect passes the whole list to the visitor as one field.
 */
#include "core/GunUpgradeContainer.h"

namespace sv {

void GunUpgradeContainer::Reflect(FieldVisitor& v) { v.Field("listGunUpgrade", listGunUpgrade); }

}  // namespace sv
