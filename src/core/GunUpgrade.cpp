/*
 * Reflect names each member to the visitor in declaration order, the step number first.
 */
#include "core/GunUpgrade.h"

namespace sv {

void GunUpgrade::Reflect(FieldVisitor& v) {
    v.Field("NoUpgrade", NoUpgrade);
    v.Field("Price", Price);
    v.Field("UpgradeInfo", UpgradeInfo);
    v.Field("DamageBullet", DamageBullet);
    v.Field("SpeedBullet", SpeedBullet);
    v.Field("FireRate", FireRate);
}

}  // namespace sv
