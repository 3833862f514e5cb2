#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace sv {

// One character as it plays: health after upgrades, speed and skill numbers.
// Members are saved in this order.
struct PlayerData {
    int PlayerID = 0;  // 1 Meii, 2 Gordon, 3 Sia
    std::string Name;
    float Health = 0.0f;  // maximum health
    float Speed = 0.0f;
    int DamageSkill = 0;
    float SkillRadius = 0.0f;
    float SkillDuration = 0.0f;  // seconds
    float CoolDownSkill = 0.0f;  // seconds

    bool operator==(const PlayerData&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
