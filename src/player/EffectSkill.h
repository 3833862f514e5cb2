#pragma once
#include "platform/Component.h"

namespace sv {

// The burst of Meii's energy shot ("EffectSkillMeii"): leaves the energy field where it burst
// and goes back to its pool a second later.
class EffectSkill : public Component {
public:
    static constexpr float kLifeSeconds = 1.0f;

    std::string_view TypeName() const override { return "EffectSkill"; }
    const MessageTable& Messages() const override;
    void OnDisable() override;

    // Starts the burst: the field at once, the return to the pool after kLifeSeconds.
    void DelayActiveObjOb();
    void SpawObjOb();
    void Despawn();
};

}  // namespace sv
