/*
 * Computes easing curves from a progress value and finds a curve by its name. A new Ease value
 * needs both a case in the switch and a row in the name table, or it falls back to linear.
 */
#include "platform/Ease.h"

#include <cmath>
#include <numbers>

namespace sv {

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    // Pins the end exactly: OutElastic's formula would give about 1.0005 at t = 1.
    if (t >= 1.0f) return 1.0f;
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    // c3 - c1 is 1, which makes InBack end at 1. At t = 0.5 InBack gives 0.338 - 0.425, about
    // -0.088, the dip below the start.
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The two halves meet at t = 0.5, where both give 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        case Ease::OutElastic: {
            constexpr float c4 = (2.0f * std::numbers::pi_v<float>) / 3.0f;
            // The sine is zero at t = 0.075, where the curve first reaches 1; it then swings
            // around 1 with a shrinking amplitude, peaking near 1.35 around t = 0.15.
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
    }
    return t;
}

Ease EaseFromName(std::string_view name) {
    struct Named {
        std::string_view name;
        Ease ease;
    };
    static constexpr Named kNames[] = {
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"OutElastic", Ease::OutElastic},
    };
    for (const Named& n : kNames) {
        // The match is exact, including case.
        if (n.name == name) return n.ease;
    }
    return Ease::Linear;
}

}  // namespace sv
