/*
 * Passes both callbacks to BulletGeneral: moving each frame, despawning once unseen.
 */
#include "enemies/TurretBullet.h"

namespace sv {

void TurretBullet::Update() { Move(); }

void TurretBullet::OnBecameInvisible() { Despawn(); }

}  // namespace sv
