/*
 * Lists a character's base values for the visitor: the id and skill damage as whole numbers, the
 * other five as floats.
 */
#include "core/BasePlayerData.h"

namespace sv {

void BasePlayerData::Reflect(FieldVisitor& v) {
    v.Field("PlayerID", PlayerID);
    v.Field("BaseHealth", BaseHealth);
    v.Field("BaseSpeed", BaseSpeed);
    v.Field("BaseDamageSkill", BaseDamageSkill);
    v.Field("BaseSkillRadius", BaseSkillRadius);
    v.Field("BaseSkillDuration", BaseSkillDuration);
    v.Field("BaseCoolDownSkill", BaseCoolDownSkill);
}

}  // namespace sv
