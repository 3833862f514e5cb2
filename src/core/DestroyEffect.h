#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class ParticleEmitter;

// A shown effect plays its particles and ends setTime seconds later: back to "EffectPool"
// (particlePool) or switched off. With healthBox its box collider, a short-lived hit area, is
// on for the first setTimehealth seconds of each showing.
class DestroyEffect : public Component {
public:
    std::string_view TypeName() const override { return "DestroyEffect"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;

    void DisableObj();
    // Delayed steps.
    void EndEffect();
    void DisableHealthBox();

    Ref<ParticleEmitter> particle;
    bool particlePool = false;
    float setTime = 1.0f;
    bool healthBox = false;
    float setTimehealth = 0.1f;
};

}  // namespace sv
