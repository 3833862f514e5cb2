#include "enemies/MoveBulletHowBoss.h"

#include "enemies/BomBossFly.h"
#include "enemies/HardLevel.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void MoveBulletHowBoss::Reflect(FieldVisitor& v) {
    v.Field("startSpeed", startSpeed);
    v.Field("direction", direction);
}

// Moving from the first frame: a shell fired from just off screen still flies in.
void MoveBulletHowBoss::OnEnable() { speed = HardLevel::SpeedStart(startSpeed); }

void MoveBulletHowBoss::OnBecameVisible() { speed = HardLevel::SpeedStart(startSpeed); }

void MoveBulletHowBoss::Update() {
    transform().Translate(BomBossFly::Along(direction, transform().rotation()) * (speed * static_cast<float>(time().deltaTime)));
}

}  // namespace sv
