#pragma once
#include "platform/Vec2.h"

namespace sv {

class PuppetAnimation;

// How a boss wears the red flash of a hit. A boss under steady fire is hit every few frames,
// so the full red of the shared flash would stay on for the whole fight and drown the glows
// that warn of its next attack. A boss softens it to a pink that still shows each hit landing.
class BossLook {
public:
    BossLook() = delete;

    static constexpr Color kHitTint{1.0f, 0.62f, 0.62f, 1.0f};
    // Replaces the flash's red on the skeleton by the boss's own hit tint; any other tint stays.
    static void SoftenHitTint(PuppetAnimation* skeleton);
};

}  // namespace sv
