#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace sv {

// One character health upgrade step.
// Members are saved in this order.
struct HPPlayerUpgradeData {
    int NoUpgrade = 0;
    int Price = 0;
    std::string UpgradeInfo;
    int PercentIncrease = 0;  // percent of the base health added at this step

    bool operator==(const HPPlayerUpgradeData&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
