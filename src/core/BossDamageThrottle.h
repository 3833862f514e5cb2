#pragma once

namespace sv {

// The damage throttle of the ground bosses (the `setDamage` flag). Area weapons hit a boss on
// several hit boxes in the same frame; only one such hit per 0.05 s lands. Heavy single hits
// (90 or more) land at most once per frame; smaller hits always land. Times are game seconds.
class BossDamageThrottle {
public:
    static constexpr double kAreaHold = 0.05;
    static constexpr double kHeavyHold = 0.0001;
    static constexpr int kHeavyDamage = 90;
    // How long a landed hit tints the boss red.
    static constexpr double kTintSeconds = 0.2;

    // Whether a "TakeDamageBoss" arriving at `now` lands; a landed one holds the flag.
    bool TakeDamageBoss(double now);
    // Whether a "TakeDamage" of that amount arriving at `now` lands.
    bool TakeDamage(int damage, double now);

    bool setDamage(double now) const;
    // Whether the red tint of the last landed hit still shows at `now`.
    bool Tinted(double now) const;

private:
    void Land(double now, double hold);

    double heldUntil_ = -1.0;
    double tintUntil_ = -1.0;
};

}  // namespace sv
