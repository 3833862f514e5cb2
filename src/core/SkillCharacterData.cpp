/*
 * Builds one upgrade step and lists its members to a visitor; the quoted names belong to the saved
 * layout, so they stay even if a member is renamed.
 */
#include "core/SkillCharacterData.h"

#include <utility>

namespace sv {

SkillCharacterData::SkillCharacterData(int noUgrade, int price, std::string upgradeInfo, int percentIncrease)
    : NoUgrade(noUgrade), Price(price), UpgradeInfo(std::move(upgradeInfo)), PercentIncrease(percentIncrease) {}

void SkillCharacterData::Reflect(FieldVisitor& v) {
    v.Field("NoUgrade", NoUgrade);
    v.Field("Price", Price);
    v.Field("UpgradeInfo", UpgradeInfo);
    v.Field("PercentIncrease", PercentIncrease);
}

}  // namespace sv
