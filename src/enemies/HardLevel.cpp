/*
 * Scales base health, damage and speed for the current mode through one instance, which Awake
 * publishes in `current` and OnDestroy withdraws. The static calls go through that instance, so a
 * value asked for before Awake comes back unscaled.
 */
#include "enemies/HardLevel.h"

#include "core/GameContext.h"

namespace sv {

void HardLevel::Reflect(FieldVisitor& v) {
    v.Field("percentDamageEasy", percentDamageEasy);
    v.Field("percentHealthEasy", percentHealthEasy);
    v.Field("percentSpeedEasy", percentSpeedEasy);
    v.Field("percentDamageMedium", percentDamageMedium);
    v.Field("percentHealthMedium", percentHealthMedium);
    v.Field("percentSpeedMedium", percentSpeedMedium);
    v.Field("percentDamageHard", percentDamageHard);
    v.Field("percentHealthHard", percentHealthHard);
    v.Field("percentSpeedHard", percentSpeedHard);
}

void HardLevel::Awake() { current = this; }

void HardLevel::OnDestroy() {
    // If another instance has already taken over `current`, destroying this one must not clear it.
    if (current == this) current = nullptr;
}

float HardLevel::SetHealthStart(float healthStart) const {
    if (GameContext::isTryRoom) return healthStart * 10.0f;
    // The field names run one step below the modes: Easy serves NORMAL, Medium HARD and Hard HELL.
    // A base of 80 in HARD at 150 percent becomes 150 * 80 / 100 = 120.
    switch (GameContext::numHard) {
        case GameContext::NORMAL: return static_cast<float>(percentHealthEasy) * healthStart / 100.0f;
        case GameContext::HARD: return static_cast<float>(percentHealthMedium) * healthStart / 100.0f;
        case GameContext::HELL: return static_cast<float>(percentHealthHard) * healthStart / 100.0f;
        default: return healthStart;
    }
}

int HardLevel::SetDamageStart(int damageStart) const {
    if (GameContext::isTryRoom) return 0;
    switch (GameContext::numHard) {
        // Multiplying before dividing keeps the percentage in whole numbers: a base of 15 at 150
        // percent is 2250 / 100 = 22, while 150 / 100 first would give 1.
        case GameContext::NORMAL: return damageStart * percentDamageEasy / 100;
        case GameContext::HARD: return damageStart * percentDamageMedium / 100;
        case GameContext::HELL: return damageStart * percentDamageHard / 100;
        default: return damageStart;
    }
}

float HardLevel::SetSpeedStart(float speedStart) const {
    switch (GameContext::numHard) {
        case GameContext::NORMAL: return percentSpeedEasy * speedStart / 100.0f;
        case GameContext::HARD: return percentSpeedMedium * speedStart / 100.0f;
        case GameContext::HELL: return percentSpeedHard * speedStart / 100.0f;
        default: return speedStart;
    }
}

float HardLevel::HealthStart(float healthStart) { return current ? current->SetHealthStart(healthStart) : healthStart; }

int HardLevel::DamageStart(int damageStart) { return current ? current->SetDamageStart(damageStart) : damageStart; }

float HardLevel::SpeedStart(float speedStart) { return current ? current->SetSpeedStart(speedStart) : speedStart; }

}  // namespace sv
