#pragma once
#include "platform/Component.h"

namespace sv {

// The difficulty scaler of one level scene: the health, damage and speed every enemy, boss,
// enemy bullet and damage box takes, as percentages of their base values per mode
// (GameContext::numHard 1 Normal, 2 Hard, 3 Hell). Callers always pass the base value, never
// one already scaled, so scaling twice cannot happen.
class HardLevel : public Component {
public:
    static inline HardLevel* current = nullptr;

    std::string_view TypeName() const override { return "HardLevel"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // In the try room enemies are ten times as tough; outside the three modes the base stands.
    float SetHealthStart(float healthStart) const;
    // In the try room enemies do no harm. Whole-number arithmetic: the fraction is dropped.
    int SetDamageStart(int damageStart) const;
    // The try room does not change speeds.
    float SetSpeedStart(float speedStart) const;

    // The same through `current`; a scene without a HardLevel leaves the base value as it is.
    static float HealthStart(float healthStart);
    static int DamageStart(int damageStart);
    static float SpeedStart(float speedStart);

    int percentDamageEasy = 100;
    int percentHealthEasy = 100;
    float percentSpeedEasy = 100.0f;
    int percentDamageMedium = 200;
    int percentHealthMedium = 150;
    float percentSpeedMedium = 110.0f;
    int percentDamageHard = 300;
    int percentHealthHard = 200;
    float percentSpeedHard = 130.0f;
};

}  // namespace sv
