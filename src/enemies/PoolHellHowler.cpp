/*
 * Keeps the pools behind one static pointer, set by Awake and dropped on destruction, so that Of
 * can find or make the holder.
 */
#include "enemies/PoolHellHowler.h"

#include "platform/GameObject.h"

namespace sv {

PoolHellHowler* PoolHellHowler::instance = nullptr;

PoolHellHowler::PoolHellHowler() {
    smokeEffect.path = "smokeEffect";
    bulletGun.path = "bulletGun";
    expbullet.path = "expbullet";
    // The list holds addresses of members, so it is valid only for this very object.
    slots_ = {&smokeEffect, &bulletGun, &expbullet};
}

PoolHellHowler::~PoolHellHowler() {
    if (instance == this) instance = nullptr;
}

void PoolHellHowler::Reflect(FieldVisitor& v) {
    v.Field("smokeEffect", smokeEffect.path);
    v.Field("bulletGun", bulletGun.path);
    v.Field("expbullet", expbullet.path);
}

void PoolHellHowler::Awake() { instance = this; }

void PoolHellHowler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PoolHellHowler* PoolHellHowler::Of(World& world) {
    if (instance) return instance;
    GameObject* made = MakeFromTemplate(world, "PoolHellHowler");
    // Null when the template gives no object or its object lacks this component.
    return made ? made->GetComponent<PoolHellHowler>() : nullptr;
}

}  // namespace sv
