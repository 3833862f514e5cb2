#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace sv {

// One gun of the gun table: its cadence, bullet speed and bullet damage.
// Members are saved in this order.
struct Gun {
    int GunID = 0;  // gun id 1..11
    std::string GunName;  // display and lookup name
    float FireRate = 0.0f;  // seconds between two shots
    float SpeedBullet = 0.0f;
    int DamageBullet = 0;  // damage of one bullet

    bool operator==(const Gun&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
