/*
 * Refreshes damage and speed from the gun table whenever the shot is enabled.
 */
#include "player/BulletM.h"

namespace sv {

void BulletM::Reflect(FieldVisitor& v) {
    Bullet::Reflect(v);
    v.Field("startPosiotion", startPosiotion);
}

void BulletM::OnEnable() { ApplyData(); }

}  // namespace sv
