#pragma once
#include <vector>

#include "core/AmmoData.h"
#include "platform/FieldVisitor.h"

namespace sv {

// The ammunition table: one record per counted gun.
// Saved as one JSON object whose single member "ammos" is the list.
struct AmmoContainer {
    std::vector<AmmoData> ammos;

    bool operator==(const AmmoContainer&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
