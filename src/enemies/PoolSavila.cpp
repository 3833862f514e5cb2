/*
 * Registers itself as the current holder on waking, and lets go again in both OnDestroy and the
 * destructor. Of depends on that: a pointer left behind would be returned in place of a new
 * holder.
 */
#include "enemies/PoolSavila.h"

#include "platform/GameObject.h"

namespace sv {

PoolSavila* PoolSavila::instance = nullptr;

PoolSavila::PoolSavila() {
    // Defaults only: Reflect exposes the same paths, so data can point a slot at another child.
    salivaEffectMini.path = "salivaEffectMini";
    salivaBulletMini.path = "salivaBulletMini";
    salivaBulletMiniBelow.path = "salivaBulletMiniBelow";
    salivaEffect.path = "salivaEffect";
    slots_ = {&salivaEffectMini, &salivaBulletMini, &salivaBulletMiniBelow, &salivaEffect};
}

PoolSavila::~PoolSavila() {
    if (instance == this) instance = nullptr;
}

void PoolSavila::Reflect(FieldVisitor& v) {
    v.Field("salivaEffectMini", salivaEffectMini.path);
    v.Field("salivaBulletMini", salivaBulletMini.path);
    v.Field("salivaBulletMiniBelow", salivaBulletMiniBelow.path);
    v.Field("salivaEffect", salivaEffect.path);
}

void PoolSavila::Awake() { instance = this; }

void PoolSavila::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PoolSavila* PoolSavila::Of(World& world) {
    // The pointer is shared by all callers; the world matters only when a holder has to be made.
    if (instance) return instance;
    GameObject* made = MakeFromTemplate(world, "PoolSavila");
    return made ? made->GetComponent<PoolSavila>() : nullptr;
}

}  // namespace sv
