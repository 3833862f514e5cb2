#pragma once
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

// The small touches that make a fight read: spent casings, sparks where a shot lands, the
// debris of a blast, a held frame on a heavy hit. Pure looks: nothing here may move, hurt or
// decide anything, or draw on the game's chances, so a seeded run plays the same with or
// without them. Without a level's effects nothing is shown.
class CombatEffects {
public:
    static constexpr std::string_view kServiceName = "combat effects";
    virtual ~CombatEffects() = default;

    // A casing thrown from the gun at `at`, up and back from the way the gun faces.
    virtual void ShellCasing(Vec2 /*at*/, bool /*facingLeft*/) {}
    // Sparks where a shot travelling along `heading` stopped; a hit on a body also pops white.
    virtual void ImpactSparks(Vec2 /*at*/, Vec2 /*heading*/, bool /*onBody*/) {}
    // Smoke and debris thrown from a blast of `radius` world units.
    virtual void BlastDebris(Vec2 /*at*/, float /*radius*/) {}
    // A short freeze of the play on screen (a window's real time; headless runs skip it).
    virtual void HitStop(float /*seconds*/) {}
};

}  // namespace sv
