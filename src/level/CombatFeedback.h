#pragma once
#include <string_view>

#include "core/CombatEffects.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ParticleEmitter.h"

namespace sv {

class World;

// The level's combat effects: a handful of particle emitters made once with the level, each
// with a fixed seed of its own, moved to where something happens and told to emit. Their
// particles live in buffers sized up front, so a fight allocates nothing, and no particle ever
// draws on the game's chances. Registered as the scene's CombatEffects.
class CombatFeedback : public Component, public CombatEffects {
public:
    std::string_view TypeName() const override { return "CombatFeedback"; }
    void Awake() override;
    void OnDestroy() override;

    void ShellCasing(Vec2 at, bool facingLeft) override;
    void ImpactSparks(Vec2 at, Vec2 heading, bool onBody) override;
    void BlastDebris(Vec2 at, float radius) override;
    void HitStop(float seconds) override;

    // The effects object and its emitters ("Casings", "Sparks", "Pops", "Debris", "Smoke").
    static CombatFeedback& Build(World& world);

    ParticleEmitter* casings() const { return casings_.Get(); }
    ParticleEmitter* sparks() const { return sparks_.Get(); }
    ParticleEmitter* pops() const { return pops_.Get(); }
    ParticleEmitter* debris() const { return debris_.Get(); }
    ParticleEmitter* smoke() const { return smoke_.Get(); }

private:
    void EmitAt(ParticleEmitter* emitter, Vec2 at, float angle, int count);

    Ref<ParticleEmitter> casings_, sparks_, pops_, debris_, smoke_;
};

}  // namespace sv
