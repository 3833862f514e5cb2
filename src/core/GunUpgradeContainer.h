#pragma once
#include <vector>

#include "core/GunUpgrade.h"
#include "platform/FieldVisitor.h"

namespace sv {

// A gun's damage steps, rows 0..10.
// Saved as one JSON object whose single member "listGunUpgrade" is the list.
struct GunUpgradeContainer {
    std::vector<GunUpgrade> listGunUpgrade;

    bool operator==(const GunUpgradeContainer&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
