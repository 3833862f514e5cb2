#pragma once
#include <vector>

#include "core/Gun.h"
#include "platform/FieldVisitor.h"

namespace sv {

// The gun table: one record per gun id.
// Saved as one JSON object whose single member "guns" is the list.
struct GunsContainer {
    std::vector<Gun> guns;

    bool operator==(const GunsContainer&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
