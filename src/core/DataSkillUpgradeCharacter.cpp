/*
 * Passes the skill rows by their saved key, which must stay unchanged.
 */
#include "core/DataSkillUpgradeCharacter.h"

namespace sv {

void DataSkillUpgradeCharacter::Reflect(FieldVisitor& v) { v.Field("listDataSkill", listDataSkill); }

}  // namespace sv
