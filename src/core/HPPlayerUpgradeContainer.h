#pragma once
#include <vector>

#include "core/HPPlayerUpgradeData.h"
#include "platform/FieldVisitor.h"

namespace sv {

// The health steps shared by all characters, rows 0..10.
// Saved as one JSON object whose single member "hpCharacterUpgrade" is the list.
struct HPPlayerUpgradeContainer {
    std::vector<HPPlayerUpgradeData> hpCharacterUpgrade;

    bool operator==(const HPPlayerUpgradeContainer&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
