/*
 * Hands each member to a visitor under a fixed name; the order of the calls is the saved order.
 */
#include "core/EnemyData.h"

namespace sv {

void EnemyData::Reflect(FieldVisitor& v) {
    v.Field("EnemyID", EnemyID);
    v.Field("NameEnemy", NameEnemy);
    v.Field("HealthEnemy", HealthEnemy);
    v.Field("SpeedEnemy", SpeedEnemy);
    v.Field("DamageEnemy", DamageEnemy);
    v.Field("DamageBullet", DamageBullet);
    v.Field("SpeedBullet", SpeedBullet);
}

}  // namespace sv
