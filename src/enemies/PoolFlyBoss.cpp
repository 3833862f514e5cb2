/*
 * Holds three named pool slots and a static pointer to the holder that woke last. Of returns that
 * holder, or makes one from the template.
 */
#include "enemies/PoolFlyBoss.h"

#include "platform/GameObject.h"

namespace sv {

PoolFlyBoss* PoolFlyBoss::instance = nullptr;

PoolFlyBoss::PoolFlyBoss() {
    bulletFlyBoss.path = "bulletFlyBoss";
    rocket.path = "rocket";
    expbullet.path = "expbullet";
    // These point at this object's own members; a new slot must be added here and in Reflect.
    slots_ = {&bulletFlyBoss, &rocket, &expbullet};
}

PoolFlyBoss::~PoolFlyBoss() {
    if (instance == this) instance = nullptr;
}

void PoolFlyBoss::Reflect(FieldVisitor& v) {
    v.Field("bulletFlyBoss", bulletFlyBoss.path);
    v.Field("rocket", rocket.path);
    v.Field("expbullet", expbullet.path);
}

void PoolFlyBoss::Awake() { instance = this; }

void PoolFlyBoss::OnDestroy() {
    // The test keeps a newer holder registered when an older one goes.
    if (instance == this) instance = nullptr;
}

PoolFlyBoss* PoolFlyBoss::Of(World& world) {
    if (instance) return instance;
    GameObject* made = MakeFromTemplate(world, "PoolFlyBoss");
    return made ? made->GetComponent<PoolFlyBoss>() : nullptr;
}

}  // namespace sv
