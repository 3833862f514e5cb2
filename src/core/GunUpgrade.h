#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace sv {

// One damage step of a gun: the gun's absolute values after that many upgrades.
// Members are saved in this order.
struct GunUpgrade {
    int NoUpgrade = 0;  // step number; row 0 is the gun before any upgrade
    int Price = 0;  // coins for this step
    std::string UpgradeInfo;
    int DamageBullet = 0;
    float SpeedBullet = 0.0f;
    float FireRate = 0.0f;

    bool operator==(const GunUpgrade&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
