#pragma once
#include <vector>

#include "core/EnemyData.h"
#include "platform/FieldVisitor.h"

namespace sv {

// The enemy table: one record per enemy kind.
// Saved as one JSON object whose single member "enemys" is the list.
struct EnemyContainer {
    std::vector<EnemyData> enemys;

    bool operator==(const EnemyContainer&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
