#include "core/BossDamageThrottle.h"

namespace sv {
namespace {

// Game time is a sum of frame steps; a hold that ends "at" a frame must count as over there.
constexpr double kEpsilon = 1e-9;

}  // namespace

bool BossDamageThrottle::setDamage(double now) const { return now + kEpsilon < heldUntil_; }

bool BossDamageThrottle::Tinted(double now) const { return now + kEpsilon < tintUntil_; }

void BossDamageThrottle::Land(double now, double hold) {
    heldUntil_ = now + hold;
    tintUntil_ = now + kTintSeconds;
}

bool BossDamageThrottle::TakeDamageBoss(double now) {
    if (setDamage(now)) return false;
    Land(now, kAreaHold);
    return true;
}

bool BossDamageThrottle::TakeDamage(int damage, double now) {
    if (damage < kHeavyDamage) {
        tintUntil_ = now + kTintSeconds;
        return true;
    }
    if (setDamage(now)) return false;
    Land(now, kHeavyHold);
    return true;
}

}  // namespace sv
