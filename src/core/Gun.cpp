/*
 * Reflect hands each member to the visitor under its own name, in declaration order.
 */
#include "core/Gun.h"

namespace sv {

void Gun::Reflect(FieldVisitor& v) {
    v.Field("GunID", GunID);
    v.Field("GunName", GunName);
    v.Field("FireRate", FireRate);
    v.Field("SpeedBullet", SpeedBullet);
    v.Field("DamageBullet", DamageBullet);
}

}  // namespace sv
