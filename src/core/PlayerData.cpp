/*
 * Passes each member of a character record to a visitor under its saved name, in the order of
 * declaration.
 */
#include "core/PlayerData.h"

namespace sv {

void PlayerData::Reflect(FieldVisitor& v) {
    v.Field("PlayerID", PlayerID);
    v.Field("Name", Name);
    v.Field("Health", Health);
    v.Field("Speed", Speed);
    v.Field("DamageSkill", DamageSkill);
    v.Field("SkillRadius", SkillRadius);
    v.Field("SkillDuration", SkillDuration);
    v.Field("CoolDownSkill", CoolDownSkill);
}

}  // namespace sv
