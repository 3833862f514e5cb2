#pragma once
#include <vector>

#include "core/BasePlayerData.h"
#include "platform/FieldVisitor.h"

namespace sv {

// Base character values, in the order of the character table.
// Saved as one JSON object whose single member "basePlayers" is the list.
struct DataBaseCharacter {
    std::vector<BasePlayerData> basePlayers;

    bool operator==(const DataBaseCharacter&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
