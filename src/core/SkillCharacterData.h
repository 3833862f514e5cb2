#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace sv {

// One skill upgrade step of a character.
// Members are saved in this order.
struct SkillCharacterData {
    int NoUgrade = 0;  // step number (the saved member is spelled "NoUgrade")
    int Price = 0;
    std::string UpgradeInfo;
    int PercentIncrease = 0;

    SkillCharacterData() = default;
    SkillCharacterData(int noUgrade, int price, std::string upgradeInfo, int percentIncrease);

    bool operator==(const SkillCharacterData&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
