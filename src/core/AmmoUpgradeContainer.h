#pragma once
#include <vector>

#include "core/Ammo.h"
#include "platform/FieldVisitor.h"

namespace sv {

// The ammunition steps shared by all guns, rows 0..10.
// Saved as one JSON object whose single member "listAmmoUpgrade" is the list.
struct AmmoUpgradeContainer {
    std::vector<Ammo> listAmmoUpgrade;

    bool operator==(const AmmoUpgradeContainer&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
