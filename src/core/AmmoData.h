#pragma once
#include "platform/FieldVisitor.h"

namespace sv {

// The ammunition allowance of one counted gun.
// Members are saved in this order.
struct AmmoData {
    int GunID = 0;
    int BaseAmmo = 0;  // allowance before any upgrade
    int CurrentAmmo = 0;  // allowance after the bought ammunition upgrades

    bool operator==(const AmmoData&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
