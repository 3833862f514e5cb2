#pragma once
#include "platform/FieldVisitor.h"

namespace sv {

// A character's values before any upgrade; the upgrades are computed from these.
// Members are saved in this order.
struct BasePlayerData {
    int PlayerID = 0;
    float BaseHealth = 0.0f;
    float BaseSpeed = 0.0f;
    int BaseDamageSkill = 0;
    float BaseSkillRadius = 0.0f;
    float BaseSkillDuration = 0.0f;
    float BaseCoolDownSkill = 0.0f;

    bool operator==(const BasePlayerData&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
