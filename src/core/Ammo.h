#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace sv {

// One ammunition upgrade step.
// Members are saved in this order.
struct Ammo {
    int NoUpgrade = 0;
    int Price = 0;
    std::string UpgradeInfo;
    int PercentIncrease = 0;  // percent of the base allowance added at this step (not cumulative)

    bool operator==(const Ammo&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
