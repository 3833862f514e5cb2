/*
 * Runs one showing of an effect from the moment it is enabled: OnEnable starts the particles and
 * schedules the later steps by message name, and those steps switch off the hit area and end the
 * effect. Awake looks up the emitter once, and each later showing reuses it.
 */
#include "core/DestroyEffect.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"

namespace sv {

void DestroyEffect::Reflect(FieldVisitor& v) {
    v.Field("particlePool", particlePool);
    v.Field("setTime", setTime);
    v.Field("healthBox", healthBox);
    v.Field("setTimehealth", setTimehealth);
}

// The names must equal the texts given to Invoke in OnEnable. The table is built on first use and
// shared by all instances.
const MessageTable& DestroyEffect::Messages() const {
    static const MessageTable table{Answer<&DestroyEffect::DisableObj>("DisableObj"),
                                    Answer<&DestroyEffect::EndEffect>("EndEffect"),
                                    Answer<&DestroyEffect::DisableHealthBox>("DisableHealthBox")};
    return table;
}

// Without an emitter the reference stays empty, and the effect still ends on time.
void DestroyEffect::Awake() {
    if (auto* emitter = gameObject().GetComponentInChildren<ParticleEmitter>(true)) {
        particle = Ref<ParticleEmitter>(emitter->handle());
    }
}

// With the default times and healthBox set, the box is on from 0 to 0.1 seconds and the effect
// ends at 1.
void DestroyEffect::OnEnable() {
    if (ParticleEmitter* emitter = particle.Get()) emitter->Play();
    Invoke("EndEffect", setTime);
    if (healthBox) {
        // The box was switched off at the end of the last showing; a reused effect hits again.
        if (auto* box = gameObject().GetComponent<BoxCollider2D>()) box->SetEnabled(true);
        Invoke("DisableHealthBox", setTimehealth);
    }
}

void DestroyEffect::EndEffect() {
    if (particlePool) GameUtil::ObjectPoolDespawn(CombatNames::Pools::EffectPool, gameObject());
    else gameObject().SetActive(false);
}

void DestroyEffect::DisableHealthBox() {
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

// Ignores particlePool: the object is only switched off.
void DestroyEffect::DisableObj() { gameObject().SetActive(false); }

}  // namespace sv
