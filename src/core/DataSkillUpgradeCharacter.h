#pragma once
#include <vector>

#include "core/SkillCharacterData.h"
#include "platform/FieldVisitor.h"

namespace sv {

// A character's skill steps, rows 0..5.
// Saved as one JSON object whose single member "listDataSkill" is the list.
struct DataSkillUpgradeCharacter {
    std::vector<SkillCharacterData> listDataSkill;

    bool operator==(const DataSkillUpgradeCharacter&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
