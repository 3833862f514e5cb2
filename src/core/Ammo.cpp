/*
 * Names each member of an upgrade step to the visitor, for reading and writing alike.
 */
#include "core/Ammo.h"

namespace sv {

void Ammo::Reflect(FieldVisitor& v) {
    v.Field("NoUpgrade", NoUpgrade);
    v.Field("Price", Price);
    v.Field("UpgradeInfo", UpgradeInfo);
    v.Field("PercentIncrease", PercentIncrease);
}

}  // namespace sv
